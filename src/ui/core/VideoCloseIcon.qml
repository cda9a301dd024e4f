import QtQuick
import Velmora
import Velmora.Core

// The player's close button: a white circle with a dark close mark.
Tappable {
    id: root
    implicitWidth: 36
    implicitHeight: 36
    focusRingRadius: width / 2
    Accessible.name: "Close the video"

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: Theme.white
    }
    MaterialIcon {
        anchors.centerIn: parent
        name: "close"
        size: 22
        color: Theme.darkText
    }
}
