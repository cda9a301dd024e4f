import QtQuick

// A tappable text underlined in its colour.
Tappable {
    id: root
    property string text
    property color color
    property real fontSize: 14

    implicitWidth: label.implicitWidth
    implicitHeight: label.implicitHeight
    focusRingRadius: 2
    Accessible.role: Accessible.Link
    Accessible.name: text

    Text {
        id: label
        text: root.text
        color: root.color
        font.pixelSize: root.fontSize
        font.underline: true
    }
}
