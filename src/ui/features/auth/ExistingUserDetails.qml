import QtQuick
import QtQuick.Layouts
import Velmora
import Velmora.Core

// One pupil registered on this PC: a round badge with the first letter, the name, the class and
// the roll number tag. Its texts are one row of AuthCubit.existingUsers.
Tappable {
    id: root
    required property string studentName
    required property string initial
    required property string classText
    required property string rollText

    implicitHeight: 76
    focusRingRadius: 12
    Accessible.name: studentName

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: root.hovered ? Theme.withAlpha(Theme.blue, 12) : Theme.white
        border.width: 1
        border.color: Theme.borderGrey
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        spacing: 14

        Rectangle {
            Layout.preferredWidth: 44
            Layout.preferredHeight: 44
            radius: 22
            color: Theme.withAlpha(Theme.blue, 30)
            Text {
                anchors.centerIn: parent
                text: root.initial.toUpperCase()
                color: Theme.blue
                font.pixelSize: 20
                font.weight: Font.DemiBold
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Text {
                Layout.fillWidth: true
                text: root.studentName
                color: Theme.darkText
                font.pixelSize: 17
                font.weight: Font.Medium
                elide: Text.ElideRight
            }
            Text {
                text: root.classText
                color: Theme.greyText
                font.pixelSize: 14
            }
        }
        Rectangle {
            Layout.preferredHeight: 28
            Layout.preferredWidth: tag.implicitWidth + 20
            radius: 14
            color: Theme.withAlpha(Theme.blue, 20)
            Text {
                id: tag
                anchors.centerIn: parent
                text: root.rollText
                color: Theme.blue
                font.pixelSize: 13
                font.weight: Font.Medium
            }
        }
    }
}
