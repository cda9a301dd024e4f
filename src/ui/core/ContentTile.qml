import QtQuick
import QtQuick.Layouts
import Velmora
import Velmora.Core

// One content item on a page's grid: its thumbnail (a web image, an application asset or a file;
// nothing for an empty address) and its name (at most 4 lines), in a rounded box at most 400
// wide and at least 80 high. The border is drawn in the highlight colour while the item plays,
// grey otherwise, and a playing item carries the "Currently Playing" badge. The item plays when
// the player holds an item of the same identity (never by name alone: names repeat).
Tappable {
    id: root
    required property string name
    required property string thumbnail
    required property int thumbnailWidth
    required property int thumbnailHeight
    required property string identity
    property color highlight: Theme.primary
    readonly property bool playing: PlayerController.hasContent && identity === PlayerController.playContentIdentity

    implicitWidth: 400
    implicitHeight: Math.max(80, row.implicitHeight + 16)
    focusRingRadius: 10
    Accessible.name: name

    Rectangle {
        anchors.fill: parent
        radius: 10
        color: root.hovered ? Theme.withAlpha(root.highlight, 14) : Theme.white
        border.width: root.playing ? 2 : 1
        border.color: root.playing ? root.highlight : Theme.borderGrey
    }
    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 8
        spacing: 12

        Image {
            visible: root.thumbnail !== ""
            Layout.preferredWidth: root.thumbnailWidth > 0 ? root.thumbnailWidth : 96
            Layout.preferredHeight: root.thumbnailHeight > 0 ? root.thumbnailHeight : 64
            Layout.alignment: Qt.AlignVCenter
            source: root.thumbnail
            fillMode: Image.PreserveAspectFit
            asynchronous: true
            sourceSize.width: 2 * Layout.preferredWidth
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: 4
            Text {
                Layout.fillWidth: true
                text: root.name
                color: Theme.darkText
                font.pixelSize: 15
                wrapMode: Text.Wrap
                maximumLineCount: 4
                elide: Text.ElideRight
            }
            Rectangle {
                objectName: "playingBadge"
                visible: root.playing
                implicitWidth: badge.implicitWidth + 12
                implicitHeight: badge.implicitHeight + 6
                radius: 4
                color: root.highlight
                Text {
                    id: badge
                    anchors.centerIn: parent
                    text: Texts.currentlyPlaying
                    color: Theme.white
                    font.pixelSize: 11
                }
            }
        }
    }
}
