import QtQuick
import QtQuick.Layouts
import Velmora.Core

// A white rounded tile with the option's picture (a web image, fitted) and `label` under it;
// blue-bordered and blue-tinted when selected. Its properties are named as the roles of an option
// list, so a list's rows fill them.
Tappable {
    id: root
    required property string optionId
    required property string name
    required property string icon
    property bool selected: false
    property string label: name

    implicitWidth: 160
    implicitHeight: 160
    focusRingRadius: 12
    Accessible.name: label
    Accessible.checkable: true
    Accessible.checked: selected

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: root.selected ? Theme.withAlpha(Theme.blue, 20) : Theme.white
        border.width: root.selected ? 2 : 1
        border.color: root.selected ? Theme.blue : Theme.borderGrey
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 8
        LoadingImage {
            Layout.fillWidth: true
            Layout.fillHeight: true
            sourceKind: "network"
            source: root.icon
        }
        Text {
            Layout.fillWidth: true
            text: root.label
            color: Theme.darkText
            font.pixelSize: 14
            font.weight: Font.Medium
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
        }
    }
}
