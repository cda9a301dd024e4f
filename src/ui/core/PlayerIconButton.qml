import QtQuick
import Velmora
import Velmora.Core

// A control of the player's bars: a white Material icon on the video, with a focus ring.
Tappable {
    id: root
    property string icon
    property real iconSize: 26
    implicitWidth: iconSize + 12
    implicitHeight: iconSize + 12
    focusRingRadius: width / 2

    MaterialIcon {
        anchors.centerIn: parent
        name: root.icon
        size: root.iconSize
        color: Theme.white
        opacity: root.hovered ? 1 : 0.9
    }
}
