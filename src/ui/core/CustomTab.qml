import QtQuick
import QtQuick.Layouts
import Velmora
import Velmora.Core

// One category tab: the category's icon when it has one, then its label, drawn in `color` while
// selected and grey otherwise, with an indicator line under a selected tab.
Tappable {
    id: root
    required property string label
    required property string icon
    property bool selected: false
    property color color: Theme.primary

    implicitWidth: content.implicitWidth + 32
    implicitHeight: 48
    focusRingRadius: 6
    Accessible.name: label

    RowLayout {
        id: content
        anchors.centerIn: parent
        spacing: 6
        MaterialIcon {
            visible: root.icon !== ""
            name: root.icon
            size: 20
            color: root.selected ? root.color : Theme.greyText
        }
        Text {
            text: root.label
            color: root.selected ? root.color : Theme.greyText
            font.pixelSize: 15
            font.weight: root.selected ? Font.DemiBold : Font.Normal
        }
    }
    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 3
        visible: root.selected
        color: root.color
    }
}
