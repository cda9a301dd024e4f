import QtQuick
import QtQuick.Layouts
import Velmora
import Velmora.Core

// A subject of the pupil: its picture and its short name (at most 4 lines). Its properties are
// named as the roles of the dashboard's subject list, so a row fills them.
Tappable {
    id: root
    required property string tileName
    required property string icon
    required property color color
    readonly property bool webIcon: icon.indexOf("http") >= 0

    implicitWidth: 156
    implicitHeight: card.implicitHeight
    focusRingRadius: 14
    Accessible.name: tileName

    ColumnLayout {
        id: card
        width: parent.width
        spacing: 10

        Rectangle {
            Layout.preferredWidth: root.width
            Layout.preferredHeight: 132
            radius: 14
            color: Theme.withAlpha(root.color, 28)
            border.width: root.hovered ? 2 : 1
            border.color: root.hovered ? Theme.blue : Theme.borderGrey

            LoadingImage {
                anchors.fill: parent
                anchors.margins: 14
                sourceKind: root.webIcon ? "network" : "file"
                source: root.icon
            }
        }
        Text {
            id: nameText
            Layout.fillWidth: true
            text: root.tileName
            color: Theme.darkText
            font.pixelSize: 15
            font.weight: Font.Medium
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            maximumLineCount: 4
            elide: Text.ElideRight
        }
    }
}
