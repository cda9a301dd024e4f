import QtQuick
import Velmora.Core

// A glyph of the shipped Material icon font, named as in the font ("close", "expand_more").
Text {
    property string name
    property real size: 24
    text: name
    font.family: Theme.iconFontFamily
    font.pixelSize: size
    renderType: Text.QtRendering
    verticalAlignment: Text.AlignVCenter
    horizontalAlignment: Text.AlignHCenter
}
