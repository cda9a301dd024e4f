import QtQuick
import Velmora.Core
import "Colors.js" as Colors

// One cell of a choice grid: the option's label (18, scaled down to fit) in a rounded cell,
// blue-bordered and blue-tinted when selected. `option` has the fields id and label.
Tappable {
    id: root
    property var option: ({})
    property bool selected: false

    implicitWidth: 140
    implicitHeight: 80
    focusRingRadius: 12
    Accessible.name: option.label || ""
    Accessible.checkable: true
    Accessible.checked: selected

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: root.selected ? Colors.withAlpha(Theme.blue, 20) : "white"
        border.width: root.selected ? 2 : 1
        border.color: root.selected ? Theme.blue : Theme.borderGrey
    }

    Text {
        anchors.fill: parent
        anchors.margins: 12
        text: root.option.label || ""
        color: root.selected ? Theme.blue : Theme.darkText
        font.pixelSize: 18
        font.weight: Font.Medium
        fontSizeMode: Text.Fit
        minimumPixelSize: 8
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
