import QtQuick
import Velmora.Core

// A circle bordered in `color` and filled with it at `fillAlpha` (0 … 255), the child inside.
Tappable {
    id: root
    property color color: Theme.blue
    property real padding: 8
    property int fillAlpha: 0
    default property alias content: holder.data

    readonly property real side: Math.max(holder.childrenRect.width, holder.childrenRect.height) + 2 * padding
    implicitWidth: side
    implicitHeight: side
    focusRingRadius: width / 2

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: Theme.withAlpha(root.color, root.fillAlpha)
        border.width: 1
        border.color: root.color
    }

    Item {
        id: holder
        anchors.centerIn: parent
        width: childrenRect.width
        height: childrenRect.height
    }
}
