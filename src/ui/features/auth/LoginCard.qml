import QtQuick
import QtQuick.Layouts
import Velmora
import Velmora.Core

// The sign-in card: logo, "Let's Get Started", the number field (flag and "+91" in front, digits
// only, at most 10, checked while typed) and Continue (blue once the number is valid, busy while
// a password is sent; the number cannot be changed meanwhile). It opens the password dialog for
// the number the password was sent to and shows the sign-in's messages in the message bar.
ColumnLayout {
    id: root
    objectName: "loginCard"
    property bool touched: false
    readonly property string number: numberField.text

    spacing: 14

    function submit() {
        AuthCubit.continueWithNumber(numberField.text)
    }

    Connections {
        target: AuthCubit
        function onStateChanged() {
            switch (AuthCubit.status) {
            case AuthCubit.SentOTP:
                otpDialog.number = AuthCubit.otpNumber
                otpDialog.requestId = AuthCubit.requestId
                otpDialog.open()
                break
            case AuthCubit.ReSentOTP:
                MessageBar.show("Otp Resent")
                break
            case AuthCubit.SendOTPError:
            case AuthCubit.VerifyOTPError:
                MessageBar.show(AuthCubit.message)
                break
            default:
                break
            }
        }
    }

    ZeltoLogo {
        Layout.alignment: Qt.AlignLeft
    }
    Text {
        Layout.topMargin: 12
        text: Texts.letsGetStarted
        color: Theme.darkText
        font.pixelSize: 30
        font.weight: Font.DemiBold
    }
    Text {
        Layout.fillWidth: true
        text: "Enter Your Mobile number to sign up/Sign In to your Zelto Account"
        color: Theme.greyText
        font.pixelSize: 16
        wrapMode: Text.Wrap
    }
    TextFieldWidget {
        id: numberField
        objectName: "numberFieldWidget"
        Layout.fillWidth: true
        Layout.topMargin: 12
        hint: Texts.enterNum
        allowedCharacters: "[0-9]"
        maximumLength: 10
        inputMethodHints: Qt.ImhDigitsOnly
        field.objectName: "numberField"
        field.leftPadding: 96
        field.focus: true
        // The number is fixed from Continue until the answer: the password goes to it alone.
        field.readOnly: AuthCubit.sending
        enabledBorderColor: root.touched && AuthCubit.numberMarked(text) ? Theme.error : Theme.lightGrey
        focusedBorderColor: root.touched && AuthCubit.numberMarked(text) ? Theme.error : Theme.blue
        errorText: root.touched ? AuthCubit.numberMessage(text) : ""
        onTextChanged: {
            root.touched = true
            AuthCubit.validatePhone(text)
        }
        onAccepted: root.submit()

        Row {
            parent: numberField.field
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            AssetSvg {
                anchors.verticalCenter: parent.verticalCenter
                width: 30
                height: 20
                assetPath: "assets/images/svgs/india_flag.svg"
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "+91"
                color: Theme.darkText
                font.pixelSize: 16
            }
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 1
                height: 24
                color: Theme.lightGrey
            }
        }
    }
    CustomMaterialButton {
        objectName: "continueButton"
        Layout.fillWidth: true
        Layout.topMargin: 8
        label: "Continue"
        backgroundColor: AuthCubit.numberValid ? Theme.blue : Theme.greyText
        loading: AuthCubit.sending
        onTapped: root.submit()
    }

    VerifyOTPModal {
        id: otpDialog
        onEditRequested: numberField.field.forceActiveFocus()
    }
}
