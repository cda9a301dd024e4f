import QtQuick
import Velmora
import Velmora.Core

// One of the header's choice chips (class, stream, language, board): a rounded outline with the
// current choice; a tap opens the dialog that changes it.
Tappable {
    id: root
    property string label

    implicitWidth: text.implicitWidth + 32
    implicitHeight: 40
    focusRingRadius: height / 2
    Accessible.name: label

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: root.hovered ? Theme.withAlpha(Theme.blue, 20) : Theme.white
        border.width: 1
        border.color: Theme.blue
    }
    Text {
        id: text
        anchors.centerIn: parent
        text: root.label
        color: Theme.blue
        font.pixelSize: 15
        font.weight: Font.Medium
    }
}
