import QtQuick
import QtQuick.Layouts
import Velmora.Core

// The frame of the expandable tiles: a white card (border 0xFFDEDEDE, radius 8) whose header,
// a leading element, the title and a blue expand mark, opens and closes the body below it.
Rectangle {
    id: root
    property bool expanded: false
    property string title
    property real titleSize: 18
    property Component leading: null
    property real leadingSize: 40
    property real bodyIndent: 16
    default property alias body: bodyColumn.data

    color: "white"
    radius: 8
    border.width: 1
    border.color: "#FFDEDEDE"
    implicitWidth: 480
    implicitHeight: header.height + bodyFrame.height
    clip: true

    Tappable {
        id: header
        width: parent.width
        height: Math.max(root.leadingSize, titleText.implicitHeight) + 24
        focusRingRadius: 8
        Accessible.name: root.title
        Accessible.role: Accessible.ButtonDropDown
        onTapped: root.expanded = !root.expanded

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            spacing: 16
            Loader {
                active: root.leading !== null
                visible: active
                Layout.preferredWidth: root.leadingSize
                Layout.preferredHeight: root.leadingSize
                sourceComponent: root.leading
            }
            Text {
                id: titleText
                Layout.fillWidth: true
                text: root.title
                color: Theme.darkText
                font.pixelSize: root.titleSize
                font.weight: Font.Medium
                wrapMode: Text.Wrap
            }
            MaterialIcon {
                name: root.expanded ? "expand_less" : "expand_more"
                color: Theme.blue
                size: 28
            }
        }
    }

    Item {
        id: bodyFrame
        y: header.height
        width: parent.width
        height: root.expanded ? bodyColumn.implicitHeight + 16 : 0
        clip: true
        Behavior on height { NumberAnimation { duration: 200; easing.type: Easing.InOutQuad } }
        ColumnLayout {
            id: bodyColumn
            x: root.bodyIndent
            width: parent.width - root.bodyIndent - 16
            spacing: 8
        }
    }
}
