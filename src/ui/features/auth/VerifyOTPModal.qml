import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora
import Velmora.Core

// The password dialog, opened by the sign-in card once a password was sent to `number` under
// `requestId`. It cannot be dismissed by a click outside. Close and Edit return to the card with
// the number kept. Verify (busy while a verification runs; a second tap does nothing) checks the
// typed password; once it is accepted the sign-in continues for the number the password was sent
// to and the dialog closes at once.
FadeInModal {
    id: dialog
    property string number
    property string requestId
    signal editRequested()

    objectName: "verifyOtpModal"
    maxWidth: 520
    closePolicy: Popup.CloseOnEscape

    onOpened: {
        otpField.text = ""
        resendControl.restart()
        otpField.field.forceActiveFocus()
    }
    onClosed: resendControl.stop()

    function verify() {
        AuthCubit.verify(otpField.text, dialog.requestId)
    }

    Connections {
        target: AuthCubit
        enabled: dialog.opened
        function onStateChanged() {
            if (AuthCubit.status === AuthCubit.OTPVerified) {
                AuthCubit.continueSignIn()
                dialog.close()
            }
        }
    }

    DialogCloseButton {
        objectName: "otpCloseButton"
        Layout.alignment: Qt.AlignRight
        onTapped: dialog.close()
    }
    Text {
        Layout.fillWidth: true
        text: "Verify Your Mobile Number"
        color: Theme.darkText
        font.pixelSize: 24
        font.weight: Font.DemiBold
        wrapMode: Text.Wrap
    }
    Text {
        Layout.fillWidth: true
        text: "An OTP has been sent to your Mobile Number"
        color: Theme.greyText
        font.pixelSize: 15
        wrapMode: Text.Wrap
    }
    Rectangle {
        Layout.fillWidth: true
        Layout.topMargin: 8
        implicitHeight: 52
        radius: 6
        color: Theme.surfaceVariant
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            spacing: 10
            AssetSvg {
                Layout.preferredWidth: 30
                Layout.preferredHeight: 20
                assetPath: "assets/images/svgs/india_flag.svg"
            }
            Text {
                objectName: "otpNumber"
                Layout.fillWidth: true
                text: "+91 " + dialog.number
                color: Theme.darkText
                font.pixelSize: 16
            }
            ClickableText {
                objectName: "otpEditLink"
                text: Texts.edit
                color: Theme.blue
                fontSize: 15
                onTapped: {
                    dialog.close()
                    dialog.editRequested()
                }
            }
        }
    }
    TextFieldWidget {
        id: otpField
        objectName: "otpFieldWidget"
        Layout.fillWidth: true
        Layout.topMargin: 8
        hint: Texts.otp
        allowedCharacters: "[0-9]"
        maximumLength: 6
        inputMethodHints: Qt.ImhDigitsOnly
        field.objectName: "otpField"
        onAccepted: dialog.verify()
    }
    ResendOtpButton {
        id: resendControl
        Layout.alignment: Qt.AlignRight
        requestId: dialog.requestId
    }
    CustomMaterialButton {
        objectName: "verifyButton"
        Layout.fillWidth: true
        Layout.topMargin: 8
        label: "Verify"
        loading: AuthCubit.verifying
        onTapped: dialog.verify()
    }
}
