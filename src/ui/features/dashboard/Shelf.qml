import QtQuick
import QtQuick.Layouts
import Velmora.Core

// A titled strip of tiles that scrolls sideways when the tiles are wider than the window. A tile
// that takes the keyboard focus is scrolled into view.
ColumnLayout {
    id: root
    property string title
    property alias model: repeater.model
    property alias delegate: repeater.delegate

    spacing: 14

    Text {
        objectName: root.objectName + "Title"
        text: root.title
        color: Theme.darkText
        font.pixelSize: 20
        font.weight: Font.DemiBold
        Layout.leftMargin: 32
    }

    Flickable {
        id: strip
        Layout.fillWidth: true
        Layout.preferredHeight: row.implicitHeight
        contentWidth: row.implicitWidth + 64
        contentHeight: row.implicitHeight
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Row {
            id: row
            x: 32
            spacing: 20
            Repeater {
                id: repeater
            }
        }
    }

    // Keeps a focused tile inside the visible part of the strip.
    function reveal(tile) {
        const left = tile.x + row.x - 16
        const right = tile.x + row.x + tile.width + 16
        if (left < strip.contentX)
            strip.contentX = Math.max(0, left)
        else if (right > strip.contentX + strip.width)
            strip.contentX = Math.min(strip.contentWidth - strip.width, right - strip.width)
    }
}
