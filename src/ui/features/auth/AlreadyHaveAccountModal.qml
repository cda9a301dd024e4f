import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora
import Velmora.Core

// The pupils already registered on this PC, with a search by name. Tapping one signs it in and
// opens the dashboard; a failure shows in the message bar and the dialog stays. Escape closes.
FadeInModal {
    id: dialog
    property bool listening: false

    objectName: "alreadyHaveAccountModal"
    maxWidth: 560
    focus: true
    closePolicy: Popup.CloseOnEscape

    onAboutToShow: {
        search.text = ""
        listening = true
        AuthCubit.listExistingUsers()
        search.field.forceActiveFocus()
    }
    onClosed: listening = false

    Connections {
        target: AuthCubit
        enabled: dialog.listening
        function onStateChanged() {
            if (AuthCubit.status === AuthCubit.ExistingSet) {
                dialog.close()
                AppRouter.replace(Route.Dashboard)
            } else if (AuthCubit.status === AuthCubit.ExistingSettingError) {
                MessageBar.show(AuthCubit.message)
            }
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        Layout.preferredWidth: dialog.maxWidth - dialog.leftPadding - dialog.rightPadding
        spacing: 16

        RowLayout {
            Layout.fillWidth: true
            Text {
                Layout.fillWidth: true
                text: Texts.selectProfileTitle
                color: Theme.darkText
                font.pixelSize: 22
                font.weight: Font.DemiBold
            }
            DialogCloseButton {
                objectName: "existingUsersClose"
                onTapped: dialog.close()
            }
        }

        TextFieldWidget {
            id: search
            objectName: "existingUserSearch"
            Layout.fillWidth: true
            hint: "Search"
            hintColor: Theme.greyText
            onTextChanged: if (dialog.listening) AuthCubit.searchExistingUsers(text)
        }

        Item {
            Layout.fillWidth: true
            Layout.preferredHeight: 340

            BusyIndicator {
                objectName: "existingUsersLoading"
                anchors.centerIn: parent
                running: visible
                visible: AuthCubit.status === AuthCubit.ExistingLoading
            }

            Text {
                objectName: "existingUsersMessage"
                anchors.centerIn: parent
                width: parent.width
                visible: AuthCubit.status === AuthCubit.ExistingError
                text: visible ? AuthCubit.message : ""
                color: Theme.greyText
                font.pixelSize: 16
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }

            ListView {
                id: list
                objectName: "existingUsersList"
                anchors.fill: parent
                clip: true
                spacing: 10
                // The last list stays while a pupil is being signed in.
                visible: count > 0
                model: AuthCubit.existingUsers
                delegate: ExistingUserDetails {
                    required property string key
                    objectName: "existingUser_" + key
                    width: ListView.view.width
                    onTapped: AuthCubit.chooseExistingUser(key)
                }
                ScrollBar.vertical: ScrollBar {}
            }
        }
    }
}
