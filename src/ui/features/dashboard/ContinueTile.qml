import QtQuick
import QtQuick.Layouts
import Velmora
import Velmora.Core

// An item the pupil left unfinished, on the "Continue learning" shelf: a card in its subject's
// colour with the kind's symbol and a bar of how far the pupil got, the item's name (at most 2
// lines) and its subject. Opens the item where it stopped. Its properties are named as the roles
// of LearningShelvesCubit.continueItems, so a row fills them.
Tappable {
    id: root
    required property string name
    required property string subjectName
    required property color color
    required property string kind
    required property real progress

    function symbolOf(kind: string): string {
        return kind === "video" ? "play_circle" : kind === "audio" ? "headphones" : "menu_book"
    }

    implicitWidth: 208
    implicitHeight: card.implicitHeight
    focusRingRadius: 14
    Accessible.name: nameText.text + ", " + subjectText.text + ", " + Math.round(root.progress * 100) + " %"

    ColumnLayout {
        id: card
        width: parent.width
        spacing: 8

        Rectangle {
            Layout.preferredWidth: root.width
            Layout.preferredHeight: 116
            radius: 14
            color: Theme.withAlpha(root.color, 40)
            border.width: root.hovered ? 2 : 1
            border.color: root.hovered ? Theme.blue : Theme.borderGrey
            clip: true

            MaterialIcon {
                anchors.centerIn: parent
                anchors.verticalCenterOffset: -8
                name: root.symbolOf(root.kind)
                size: 48
                color: root.color
            }
            LinearPercentIndicator {
                objectName: "continueProgress"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: 14
                percent: root.progress
                progressColor: root.color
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
            id: subjectText
            Layout.fillWidth: true
            text: root.subjectName
            color: Theme.greyText
            font.pixelSize: 13
            elide: Text.ElideRight
        }
    }
}
