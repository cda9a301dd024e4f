import QtQuick
import QtQuick.Layouts
import Velmora
import Velmora.Core

// The online pupil's details, the last onboarding step: the name (required, letters and blanks),
// and, when the account has them, the e-mail and the mobile number (shown only). "Let's Get
// Started" stores the name and opens the dashboard; a refused name or a failed save is said in
// the message bar. Driven by UserDetailsOnlineCubit.
OnlineOnboardLayout {
    id: screen
    property int routeKey: 0
    property var routeArgs: ({})
    objectName: "UserDetailsOnlineScreen"

    title: "A bit more about You"
    subtitle: "We're thrilled to have you onboard"
    image: "assets/images/svgs/student1.svg"
    showBack: true
    onBack: OnboardNavigation.backFromDetails()

    Component.onCompleted: {
        UserDetailsOnlineCubit.load()
        nameField.text = UserDetailsOnlineCubit.startName
    }

    Connections {
        target: UserDetailsOnlineCubit
        function onStateChanged() {
            if (UserDetailsOnlineCubit.status === UserDetailsOnlineCubit.Error)
                MessageBar.show(UserDetailsOnlineCubit.message)
        }
    }

    ColumnLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        width: Math.min(parent.width, 560)
        spacing: 16

        TextEditField {
            id: nameField
            objectName: "detailsName"
            Layout.maximumWidth: 560
            label: Texts.name
            required: true
            allowedCharacters: "[a-zA-Z ]"
            field.objectName: "detailsNameField"
            field.focus: true
        }
        TextEditField {
            objectName: "detailsEmail"
            Layout.maximumWidth: 560
            visible: UserDetailsOnlineCubit.email !== ""
            label: Texts.email
            editable: false
            text: UserDetailsOnlineCubit.email
        }
        TextEditField {
            objectName: "detailsMobile"
            Layout.maximumWidth: 560
            visible: UserDetailsOnlineCubit.mobile !== ""
            label: Texts.mobileNumber
            editable: false
            text: UserDetailsOnlineCubit.mobile
        }
        CustomMaterialButton {
            objectName: "detailsStartButton"
            Layout.maximumWidth: 560
            Layout.fillWidth: true
            Layout.topMargin: 8
            label: Texts.letsGetStarted
            loading: UserDetailsOnlineCubit.status === UserDetailsOnlineCubit.Saving
            onTapped: UserDetailsOnlineCubit.submit(nameField.text)
        }
    }
}
