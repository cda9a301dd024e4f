import QtQuick
import QtQuick.Layouts
import Velmora
import Velmora.Core

// The pupil's mastery of the topic: "Mastery: 05%" and a bar filled to it, with a star that moves
// to the filled end in 300 ms.
RowLayout {
    id: root
    property real mastery: 0
    property string percent: "00"
    spacing: 12

    Text {
        objectName: "masteryText"
        text: Texts.mastery + ": " + root.percent + "%"
        color: Theme.darkText
        font.pixelSize: 16
        font.weight: Font.DemiBold
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    Item {
        Layout.preferredWidth: 180
        Layout.preferredHeight: 24
        LinearPercentIndicator {
            id: bar
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            percent: Math.max(0, Math.min(1, root.mastery))
            progressColor: Theme.blue
        }
        MaterialIcon {
            objectName: "masteryStar"
            name: "star"
            size: 22
            color: PracticeGlobals.starColor
            anchors.verticalCenter: parent.verticalCenter
            x: bar.width * Math.max(0, Math.min(1, root.mastery)) - width / 2
            Behavior on x { NumberAnimation { duration: 300 } }
        }
    }
}
