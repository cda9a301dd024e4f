import QtQuick
import QtQuick.Shapes
import Velmora.Core

// The loading placeholder: a rounded box (or the given child, clipped to the same rounded box)
// with a band of light greys sweeping across it. The sweep runs in the box's alignment space,
// where (-1, -1) is the top-left and (1, 1) the bottom-right corner: from (-1 - v, -0.3) to
// (1 - v, 0.3), v moving from -1 to 2 once every `duration` ms for as long as it is shown.
Item {
    id: root
    property int duration: 1500
    default property alias content: holder.data
    readonly property bool hasChild: holder.children.length > 0
    // Where the band is, from -1 (before the box) to 2 (past it); the animation drives it.
    property real sweep

    implicitWidth: hasChild ? holder.childrenRect.width : 0
    implicitHeight: hasChild ? holder.childrenRect.height : 0

    NumberAnimation on sweep {
        from: -1
        to: 2
        duration: root.duration
        loops: Animation.Infinite
        running: root.visible && root.width > 0 && root.height > 0
    }

    Item {
        id: holder
        anchors.fill: parent
    }

    Shape {
        anchors.fill: parent
        visible: root.width > 0 && root.height > 0
        ShapePath {
            strokeWidth: -1
            strokeColor: "transparent"
            fillGradient: LinearGradient {
                x1: (-root.sweep) / 2 * root.width        // alignment (-1 - v) in pixels
                y1: 0.35 * root.height                    // alignment -0.3
                x2: (2 - root.sweep) / 2 * root.width     // alignment (1 - v)
                y2: 0.65 * root.height                    // alignment 0.3
                spread: ShapeGradient.PadSpread
                GradientStop { position: 0.0; color: Theme.shimmerBase }
                GradientStop { position: 0.35; color: Theme.shimmerMid }
                GradientStop { position: 0.5; color: Theme.shimmerLight }
                GradientStop { position: 0.65; color: Theme.shimmerMid }
                GradientStop { position: 1.0; color: Theme.shimmerBase }
            }
            PathSvg { path: root.roundedBox(root.width, root.height, 8) }
        }
    }

    function roundedBox(w, h, r) {
        r = Math.min(r, w / 2, h / 2)
        return "M" + r + ",0 H" + (w - r) + " A" + r + "," + r + " 0 0 1 " + w + "," + r
             + " V" + (h - r) + " A" + r + "," + r + " 0 0 1 " + (w - r) + "," + h
             + " H" + r + " A" + r + "," + r + " 0 0 1 0," + (h - r)
             + " V" + r + " A" + r + "," + r + " 0 0 1 " + r + ",0 Z"
    }
}
