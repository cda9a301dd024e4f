import QtQuick
import Velmora.Core

// A circle filled with `color` at alpha 20, bordered in `borderColor` (else `color`), holding the
// icon in `color`. The icon is a Material icon name, or an SVG asset path ending in ".svg".
Tappable {
    id: root
    property color color: Theme.blue
    property real padding: 8
    property real iconSize: 24
    property string icon
    property var borderColor: undefined

    implicitWidth: iconSize + 2 * padding
    implicitHeight: implicitWidth
    focusRingRadius: width / 2

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: Theme.withAlpha(root.color, 20)
        border.width: 1
        border.color: root.borderColor !== undefined ? root.borderColor : root.color
    }

    readonly property bool svgIcon: icon.endsWith(".svg")
    MaterialIcon {
        anchors.centerIn: parent
        visible: !root.svgIcon
        name: root.svgIcon ? "" : root.icon
        size: root.iconSize
        color: root.color
    }
    AssetSvg {
        anchors.centerIn: parent
        width: root.iconSize
        height: root.iconSize
        visible: root.svgIcon
        assetPath: root.svgIcon ? root.icon : ""
        colour: root.color
    }
}
