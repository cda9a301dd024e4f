import QtQuick
import QtQuick.Layouts
import Velmora
import Velmora.Core
import "../../common/Colors.js" as Colors

// A subject of the pupil: its picture and its short name (at most 4 lines). Opens the subject page.
Tappable {
    id: root
    property var subject: ({})
    readonly property bool webIcon: (subject.icon || "").indexOf("http") >= 0

    implicitWidth: 156
    implicitHeight: card.implicitHeight
    focusRingRadius: 14
    Accessible.name: nameText.text

    ColumnLayout {
        id: card
        width: parent.width
        spacing: 10

        Rectangle {
            Layout.preferredWidth: root.width
            Layout.preferredHeight: 132
            radius: 14
            color: Colors.withAlpha(root.subject.color || Theme.blue, 28)
            border.width: root.hovered ? 2 : 1
            border.color: root.hovered ? Theme.blue : Theme.borderGrey

            LoadingImage {
                anchors.fill: parent
                anchors.margins: 14
                sourceKind: root.webIcon ? "network" : "file"
                source: root.subject.icon || ""
            }
        }
        Text {
            id: nameText
            Layout.fillWidth: true
            text: root.subject.tileName || ""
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
