import QtQuick
import QtQuick.Layouts
import Velmora
import Velmora.Core

// One chapter of a page's sidebar: its number ("01.") in the subject's colour and its name (at
// most 4 lines); the picked chapter is shaded in the subject's colour.
Tappable {
    id: root
    required property string name
    required property string number
    property color color: Theme.primary
    property bool picked: false

    implicitHeight: Math.max(52, row.implicitHeight + 20)
    focusRingRadius: 8
    Accessible.name: number + " " + name

    Rectangle {
        anchors.fill: parent
        radius: 8
        color: root.picked ? Theme.withAlpha(root.color, 40) : (root.hovered ? Theme.withAlpha(root.color, 14) : "transparent")
    }
    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        spacing: 10
        Text {
            text: root.number
            color: root.color
            font.pixelSize: 15
            font.weight: Font.DemiBold
        }
        Text {
            Layout.fillWidth: true
            text: root.name
            color: Theme.darkText
            font.pixelSize: 14
            wrapMode: Text.Wrap
            maximumLineCount: 4
            elide: Text.ElideRight
        }
    }
}
