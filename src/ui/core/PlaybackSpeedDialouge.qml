pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora
import Velmora.Core

// The playback speed dialog: eight tiles for 0.25 to 2.0 (tile i stands for i ÷ 4 + 0.25); the
// tile of the player's current rate is highlighted; a tap sets the rate and closes the dialog.
// It takes the keyboard when it opens (Tab walks the tiles); Escape closes it.
FadeInModal {
    id: root
    objectName: "speedDialog"
    maxWidth: 720
    focus: true

    function rateLabel(rate: real): string {
        return Number.isInteger(rate) ? rate.toFixed(1) : String(rate)
    }

    Text {
        text: Texts.playbackSpeed
        color: Theme.darkText
        font.pixelSize: 20
        font.weight: Font.DemiBold
    }
    RowLayout {
        Layout.topMargin: 16
        spacing: 8
        Repeater {
            model: 8
            delegate: Tappable {
                id: tile
                required property int index
                readonly property real rate: index / 4 + 0.25
                readonly property bool current: Math.abs(PlayerController.playbackRate - rate) < 0.001
                objectName: "speed_" + root.rateLabel(rate)
                implicitWidth: 72
                implicitHeight: 48
                focusRingRadius: 8
                Accessible.name: root.rateLabel(rate)
                onTapped: {
                    PlayerController.setRate(rate)
                    root.close()
                }
                Rectangle {
                    anchors.fill: parent
                    radius: 8
                    color: tile.current ? Theme.primary : (tile.hovered ? Theme.paleBlue : Theme.surface)
                    border.width: 1
                    border.color: tile.current ? Theme.primary : Theme.borderGrey
                }
                Text {
                    anchors.centerIn: parent
                    text: root.rateLabel(tile.rate)
                    color: tile.current ? Theme.onPrimary : Theme.darkText
                    font.pixelSize: 16
                }
            }
        }
    }
}
