import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora
import Velmora.Core

// A video dialog over a screen: 60 % of the window wide, a header with a title (cut with an
// ellipsis) and a close button, and the shared video player without its own close button and
// autoplay switch. The item is already playing when it opens; however it goes away (close
// button, Escape, a tap outside) it closes, and the screen that opened it records the viewing and
// releases the player. Its title and close button are named `namePrefix` + "Title" / "Close".
Popup {
    id: root
    property string title
    property string namePrefix: "video"

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: (parent ? parent.width : 1366) * 0.6
    modal: true
    dim: true
    padding: 16
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    background: Rectangle {
        radius: 12
        color: Theme.white
    }
    onOpened: {
        player.showPicture()
        closeButton.forceActiveFocus()
    }

    ColumnLayout {
        width: root.availableWidth
        spacing: 12
        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            Text {
                objectName: root.namePrefix + "Title"
                Layout.fillWidth: true
                text: root.title
                color: Theme.darkText
                font.pixelSize: 18
                font.weight: Font.DemiBold
                elide: Text.ElideRight
                Accessible.role: Accessible.Heading
                Accessible.name: root.title
            }
            CircularIconButton {
                id: closeButton
                objectName: root.namePrefix + "Close"
                icon: "close"
                iconSize: 18
                padding: 6
                color: Theme.darkText
                borderColor: Theme.borderGrey
                Accessible.name: "Close"
                onTapped: root.close()
            }
        }
        CustomVideoPlayer {
            id: player
            Layout.fillWidth: true
            Layout.preferredHeight: implicitHeight
            showCloseButton: false
            showAutoplay: false
        }
    }
}
