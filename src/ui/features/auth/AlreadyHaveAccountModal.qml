import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora
import Velmora.Core

// The pupils already registered on this PC, with a search by name. Tapping one signs it in and
// opens the dashboard; a failure shows in the message bar and the dialog stays. Escape closes.
FadeInModal {
    id: dialog
    readonly property string stateName: AuthCubit.stateName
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
            if (AuthCubit.stateName === "AuthExistingUserDetailsSetState") {
                dialog.close()
                AppRouter.replace("/dashboard")
            } else if (AuthCubit.stateName === "AuthExistingUserDetailsSettingErrorState") {
                MessageBar.show(AuthCubit.state.message)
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
                text: Texts.table.select_profile_title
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
                visible: dialog.stateName === "AuthExistingUserDetailsLoadingState"
            }

            Text {
                objectName: "existingUsersMessage"
                anchors.centerIn: parent
                width: parent.width
                visible: dialog.stateName === "AuthExistingUserDetailsErrorState"
                text: visible ? AuthCubit.state.message : ""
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
                visible: users.length > 0
                // The last list stays while a pupil is being signed in.
                property var users: []
                model: users
                delegate: ExistingUserDetails {
                    objectName: "existingUser_" + modelData.key
                    width: list.width
                    pupil: modelData
                    onTapped: AuthCubit.chooseExistingUser(modelData.key)
                }
                ScrollBar.vertical: ScrollBar {}
                Connections {
                    target: AuthCubit
                    enabled: dialog.listening
                    function onStateChanged() {
                        const name = AuthCubit.stateName
                        if (name === "AuthExistingUserDetailsLoadedState")
                            list.users = AuthCubit.state.users
                        else if (name === "AuthExistingUserDetailsErrorState" || name === "AuthExistingUserDetailsLoadingState")
                            list.users = []
                    }
                }
            }
        }
    }
}
