import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora
import Velmora.Core

// Offline registration: the form on a white card, its confirmation dialog, the dialog of the
// pupils already registered on this PC, and the offer of the registered pupil when a
// registration repeats one.
Page {
    id: screen
    property int routeKey: 0
    property var routeArgs: ({})
    objectName: "UserDetailScreen"

    background: Rectangle { color: Theme.pageTint }

    Flickable {
        id: scroller
        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, card.implicitHeight + 48)
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        Rectangle {
            id: card
            objectName: "userDetailCard"
            anchors.centerIn: parent
            width: Math.min(560, scroller.width - 48)
            implicitHeight: form.implicitHeight + 64
            height: implicitHeight
            radius: 16
            color: Theme.white
            border.width: 1
            border.color: Theme.borderGrey

            UserDetail {
                id: form
                objectName: "userDetailForm"
                anchors.fill: parent
                anchors.margins: 32
                onSignUp: (details) => {
                    verifyModal.details = details
                    verifyModal.open()
                }
                onExistingAccount: existingModal.open()
            }
        }
    }

    // The name is the first thing to type.
    Component.onCompleted: form.focusFirstInput()

    VerifyDetailsModal { id: verifyModal }
    AlreadyHaveAccountModal { id: existingModal }
    DuplicatePupilModal { id: duplicateModal }

    Connections {
        target: AuthCubit
        function onStateChanged() {
            if (AuthCubit.status === AuthCubit.DuplicatePupil)
                duplicateModal.open()
        }
    }
}
