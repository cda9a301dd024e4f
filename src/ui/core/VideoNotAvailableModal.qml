import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora
import Velmora.Core

// Asks what to do with a video that cannot be opened (its file is missing, or its drive went
// away): "Play Online" (1), "Play Next" (2), or the close icon, which closes the player. Shown
// while PlayerController.notAvailableShown; tapping outside does not close it. It takes the
// keyboard when it opens; Escape is the close icon. However the dialog goes away, the player hears
// an answer (the close icon's when no other came), so its question never stays open unseen.
FadeInModal {
    id: root
    objectName: "videoNotAvailableModal"
    maxWidth: 520
    closePolicy: Popup.CloseOnEscape
    focus: true
    visible: PlayerController.notAvailableShown
    onClosed: {
        if (PlayerController.notAvailableShown)
            PlayerController.answerNotAvailable(PlayerController.Dismissed)
    }

    Item {
        Layout.fillWidth: true
        implicitHeight: close.implicitHeight
        implicitWidth: 460
        CircularIconButton {
            id: close
            objectName: "notAvailableClose"
            anchors.right: parent.right
            icon: "close"
            color: Theme.greyText
            padding: 4
            iconSize: 20
            Accessible.name: "Close"
            onTapped: PlayerController.answerNotAvailable(PlayerController.Dismissed)
        }
    }
    AnimatedIllustration {
        Layout.alignment: Qt.AlignHCenter
        Layout.preferredWidth: 180
        Layout.preferredHeight: 140
        asset: "assets/animations/network.json"
    }
    Text {
        Layout.fillWidth: true
        text: Texts.videoNotAvailable
        color: Theme.darkText
        font.pixelSize: 20
        font.weight: Font.DemiBold
        horizontalAlignment: Text.AlignHCenter
    }
    Text {
        Layout.fillWidth: true
        Layout.topMargin: 8
        text: Texts.videoNotAvailableText
        color: Theme.greyText
        font.pixelSize: 14
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
    }
    RowLayout {
        Layout.alignment: Qt.AlignHCenter
        Layout.topMargin: 18
        spacing: 16
        Button {
            objectName: "playOnlineButton"
            text: Texts.playOnline
            Accessible.name: text
            onClicked: PlayerController.answerNotAvailable(PlayerController.PlayOnline)
        }
        Button {
            objectName: "playNextButton"
            text: Texts.playNext
            highlighted: true
            Accessible.name: text
            onClicked: PlayerController.answerNotAvailable(PlayerController.PlayNext)
        }
    }
}
