import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora
import Velmora.Core

// The profile: the pupil's card and personal details under the common header; Edit opens the
// editor, and a stored change redraws the page and says "Profile Updated". Driven by
// ProfileCubit.
Page {
    id: screen
    property int routeKey: 0
    property var routeArgs: ({})
    objectName: "ProfileScreen"

    background: Rectangle { color: Theme.pageTint }
    header: CommonHeader { title: Texts.profile }

    Component.onCompleted: ProfileCubit.refresh()

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight + 64
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            x: 32
            y: 32
            width: Math.min(parent.width - 64, 1100)
            spacing: 24
            ProfileCard {
                Layout.fillWidth: true
                onBoardTapped: DashboardChoices.openFromChip(Onboarding.Board)
            }
            ProfileDetails {
                Layout.fillWidth: true
                onEditTapped: editor.start()
            }
        }
    }

    // The board chip opens the dashboard's board dialog (the dashboard lies under this page);
    // a changed board is said here while this page is shown.
    Connections {
        target: DashboardChoices
        function onSuccessRequested(text: string) {
            ProfileCubit.refresh()
            success.show(text)
        }
    }

    ProfileEditModal {
        id: editor
        onUpdated: success.show(ProfileCubit.updatedText)
    }
    SuccessModal {
        id: success
        routeKey: screen.routeKey
    }
}
