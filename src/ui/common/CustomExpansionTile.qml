import QtQuick
import QtQuick.Layouts
import Velmora.Core

// An expandable card: the icon (an SVG asset, none when empty), the name and an expand mark;
// opened, the content text shows indented 65 from the left.
ExpansionCard {
    id: root
    property string icon
    property string name
    property string content

    title: name
    bodyIndent: 65
    leadingIcon: icon

    Text {
        Layout.fillWidth: true
        text: root.content
        color: Theme.greyText
        font.pixelSize: 16
        lineHeight: 1.4
        wrapMode: Text.Wrap
    }
}
