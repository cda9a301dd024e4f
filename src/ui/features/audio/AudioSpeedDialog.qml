pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora
import Velmora.Core

// The playback speed dialog of the audio screen: eight tiles for 0.25 to 2.0 (tile i stands for
// i ÷ 4 + 0.25), the tile of the current rate highlighted; a tap asks for that rate and closes.
// It takes the keyboard when it opens (Tab walks the tiles); Escape closes it.
FadeInModal {
    id: root
    objectName: "audioSpeedDialog"
    maxWidth: 720
    focus: true
    property real currentRate: 1
    signal rateChosen(real rate)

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
                readonly property bool current: Math.abs(root.currentRate - rate) < 0.001
                objectName: "speed_" + root.rateLabel(rate)
                implicitWidth: 72
                implicitHeight: 48
                focusRingRadius: 8
                Accessible.name: root.rateLabel(rate)
                onTapped: {
                    root.rateChosen(rate)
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
