import QtQuick
import QtQuick.Layouts
import Velmora
import Velmora.Core

// A subject in an extra-content strip: its picture (a plain grey square when the picture file is
// missing), its name (at most 2 lines) and the item count with the strip's word for it. Opens the
// STEM page. Its properties are named as the roles of a strip's tile list, so a row fills them.
Tappable {
    id: root
    required property string name
    required property string icon
    required property string countLine

    implicitWidth: 168
    implicitHeight: card.implicitHeight
    focusRingRadius: 14
    Accessible.name: nameText.text + ", " + countText.text

    ColumnLayout {
        id: card
        width: parent.width
        spacing: 8

        Rectangle {
            Layout.preferredWidth: root.width
            Layout.preferredHeight: 120
            radius: 14
            color: Theme.white
            border.width: root.hovered ? 2 : 1
            border.color: root.hovered ? Theme.blue : Theme.borderGrey
            clip: true

            LoadingImage {
                anchors.fill: parent
                anchors.margins: 12
                sourceKind: root.icon.indexOf("http") >= 0 ? "network" : "file"
                source: root.icon
            }
        }
        Text {
            id: nameText
            Layout.fillWidth: true
            text: root.name
            color: Theme.darkText
            font.pixelSize: 15
            font.weight: Font.DemiBold
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        Text {
            id: countText
            objectName: "extraTileCount"
            Layout.fillWidth: true
            text: root.countLine
            color: Theme.greyText
            font.pixelSize: 13
            elide: Text.ElideRight
        }
    }
}
