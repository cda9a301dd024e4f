import QtQuick
import Velmora.Core

// One cell of a choice grid: the option's name (18, scaled down to fit) in a rounded cell,
// blue-bordered and blue-tinted when selected. Its properties are named as the roles of an
// option list, so a list's rows fill them.
Tappable {
    id: root
    required property string optionId
    required property string name
    property bool selected: false

    implicitWidth: 140
    implicitHeight: 80
    focusRingRadius: 12
    Accessible.name: name
    Accessible.checkable: true
    Accessible.checked: selected

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: root.selected ? Theme.withAlpha(Theme.blue, 20) : Theme.white
        border.width: root.selected ? 2 : 1
        border.color: root.selected ? Theme.blue : Theme.borderGrey
    }

    Text {
        anchors.fill: parent
        anchors.margins: 12
        text: root.name
        color: root.selected ? Theme.blue : Theme.darkText
        font.pixelSize: 18
        font.weight: Font.Medium
        fontSizeMode: Text.Fit
        minimumPixelSize: 8
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
