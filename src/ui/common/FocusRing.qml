import QtQuick
import Velmora.Core

// The keyboard focus mark drawn just outside a tappable element.
Rectangle {
    property Item target: parent
    property real targetRadius: 0
    anchors.fill: target
    anchors.margins: -3
    radius: targetRadius > 0 ? targetRadius + 3 : 0
    color: "transparent"
    border.width: 2
    border.color: Theme.blue
    visible: target !== null && target.activeFocus
    z: 100
}
