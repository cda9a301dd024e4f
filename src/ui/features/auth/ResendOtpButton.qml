import QtQuick
import Velmora
import Velmora.Core

// The password dialog's resend control: "Resend OTP in 1:00" counting down on the program's
// clock, then the "Resend" link. A tap on the link asks for the password again (without a
// connection the card says "Internet Not Connected!") and starts the countdown again at 60;
// taps while it counts do nothing. The countdown ends with the control's dialog.
Item {
    id: root
    property string requestId
    readonly property alias countdown: countdown

    implicitWidth: Math.max(waiting.implicitWidth, link.implicitWidth)
    implicitHeight: Math.max(waiting.implicitHeight, link.implicitHeight)

    function restart() { countdown.start() }
    function stop() { countdown.stop() }

    ResendCountdown {
        id: countdown
    }

    Text {
        id: waiting
        objectName: "resendCountdown"
        visible: !countdown.linkShown
        text: countdown.text
        color: Theme.greyText
        font.pixelSize: 14
    }
    ClickableText {
        id: link
        objectName: "resendLink"
        visible: countdown.linkShown
        text: countdown.text
        color: Theme.blue
        onTapped: {
            if (countdown.linkShown && AuthCubit.resend(root.requestId))
                countdown.start()
        }
    }
}
