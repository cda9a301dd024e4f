import QtQuick
import QtQuick.Layouts
import Velmora.Core

// One row of a single-choice list: the option's icon (40 by 40; a web image when the icon is an
// address, else an asset) or an empty 40-high space, its name, and when selected a round check
// mark. Selected: a 2-wide border in the option's border colour and a fill of it at alpha 20.
// Its properties are named as the roles of an option list, so a list's rows fill them; an option
// without colours is drawn in blue.
Tappable {
    id: root
    required property string optionId
    required property string name
    required property string icon
    required property var checkColor
    required property var borderColor
    property bool selected: false

    readonly property color borderShade: borderColor !== undefined ? borderColor : Theme.blue
    readonly property color checkShade: checkColor !== undefined ? checkColor : Theme.blue

    implicitWidth: 360
    implicitHeight: Math.max(40, nameText.implicitHeight) + 24
    focusRingRadius: 12
    Accessible.name: name
    Accessible.checkable: true
    Accessible.checked: selected

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: root.selected ? Theme.withAlpha(root.borderShade, 20) : Theme.white
        border.width: 2
        border.color: root.selected ? root.borderShade : Theme.borderGrey
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        spacing: 16

        LoadingImage {
            visible: root.icon !== ""
            Layout.preferredWidth: 40
            Layout.preferredHeight: 40
            sourceKind: root.icon.indexOf("http") >= 0 ? "network"
                      : root.icon.endsWith(".svg") ? "svgasset" : "asset"
            source: root.icon
        }
        Item {
            visible: root.icon === ""
            Layout.preferredHeight: 40
        }

        Text {
            id: nameText
            Layout.fillWidth: true
            text: root.name
            color: Theme.darkText
            font.pixelSize: 15
            font.weight: root.selected ? Font.Medium : Font.Normal
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }

        Rectangle {
            visible: root.selected
            Layout.preferredWidth: 24
            Layout.preferredHeight: 24
            radius: 12
            color: root.checkShade
            MaterialIcon {
                anchors.centerIn: parent
                name: "check"
                size: 16
                color: Theme.white
            }
        }
    }
}
