import QtQuick
import QtQuick.Layouts
import Velmora.Core
import "Colors.js" as Colors

// One row of a single-choice list: the option's icon (40 by 40; a web image when the icon is an
// address, else an asset) or an empty 40-high space, its name, and when selected a round check
// mark. Selected: a 2-wide border in the option's border colour and a fill of it at alpha 20.
// `option` has the fields id, icon, checkColor, name and borderColor.
Tappable {
    id: root
    property var option: ({})
    property bool selected: false

    readonly property string icon: option.icon || ""
    readonly property color borderColor: Colors.toColor(option.borderColor || Theme.blue)

    implicitWidth: 360
    implicitHeight: Math.max(40, name.implicitHeight) + 24
    focusRingRadius: 12
    Accessible.name: option.name || ""
    Accessible.checkable: true
    Accessible.checked: selected

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: root.selected ? Colors.withAlpha(root.borderColor, 20) : "white"
        border.width: 2
        border.color: root.selected ? root.borderColor : Theme.borderGrey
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
            id: name
            Layout.fillWidth: true
            text: root.option.name || ""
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
            color: Colors.toColor(root.option.checkColor || Theme.blue)
            MaterialIcon {
                anchors.centerIn: parent
                name: "check"
                size: 16
                color: "white"
            }
        }
    }
}
