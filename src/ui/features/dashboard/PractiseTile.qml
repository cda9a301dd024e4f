import QtQuick
import QtQuick.Layouts
import Velmora
import Velmora.Core

// A practice topic on the "Practise next" shelf: a card in its subject's colour, the topic's name
// (at most 2 lines), its subject, and why it is there (the mastery reached, due again, or not
// practised yet). Opens the practice screen of the topic. Its properties are named as the roles
// of LearningShelvesCubit.practiseTopics, so a row fills them.
Tappable {
    id: root
    required property string name
    required property string subjectName
    required property color color
    required property string reasonLine

    implicitWidth: 208
    implicitHeight: card.implicitHeight
    focusRingRadius: 14
    Accessible.name: nameText.text + ", " + subjectText.text + ", " + reasonText.text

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
                anchors.verticalCenterOffset: -10
                name: "quiz"
                size: 44
                color: root.color
            }
            Text {
                id: reasonText
                objectName: "practiseReason"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: 12
                horizontalAlignment: Text.AlignHCenter
                text: root.reasonLine
                color: Theme.darkText
                font.pixelSize: 13
                font.weight: Font.DemiBold
                elide: Text.ElideRight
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
