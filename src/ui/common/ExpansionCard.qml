import QtQuick
import QtQuick.Layouts
import Velmora.Core

// The frame of the expandable tiles: a white card (border 0xFFDEDEDE, radius 8) whose header,
// a leading picture (an SVG asset, none when empty; on a rounded box of `leadingFill` when that
// is not transparent), the title and a blue expand mark, opens and closes the body below it.
Rectangle {
    id: root
    property bool expanded: false
    property string title
    property real titleSize: 18
    property string leadingIcon
    property color leadingFill: Theme.clearWhite
    property real leadingSize: 40
    property real bodyIndent: 16
    default property alias body: bodyColumn.data

    color: Theme.white
    radius: 8
    border.width: 1
    border.color: Theme.lightGrey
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
            Rectangle {
                visible: root.leadingIcon !== ""
                Layout.preferredWidth: root.leadingSize
                Layout.preferredHeight: root.leadingSize
                radius: 8
                color: root.leadingFill
                AssetSvg {
                    anchors.centerIn: parent
                    width: root.leadingFill.a > 0 ? parent.width * 0.6 : parent.width
                    height: width
                    assetPath: root.leadingIcon
                }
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
