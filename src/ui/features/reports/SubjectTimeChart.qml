pragma ComponentBehavior: Bound
import QtQuick
import Velmora
import Velmora.Core

// The time per subject as columns in each subject's colour, the tallest for the busiest subject,
// its time written on top and the subject's name under it (names wrap to two lines, so longer
// Hindi names stay whole). Horizontal guide lines at a quarter, half and three quarters.
ChartCard {
    id: root
    title: Texts.timePerSubject
    Accessible.role: Accessible.Chart
    Accessible.name: Texts.timePerSubject

    readonly property real labelHeight: 40
    readonly property real valueHeight: 22

    Repeater {
        model: 4
        Rectangle {
            required property int index
            x: 0
            width: root.plot.width
            height: 1
            y: root.valueHeight + (root.plot.height - root.labelHeight - root.valueHeight) * index / 4
            color: Theme.lightGrey
        }
    }
    Rectangle {
        x: 0
        y: root.plot.height - root.labelHeight
        width: root.plot.width
        height: 1
        color: Theme.borderGrey
    }

    Row {
        id: columns
        anchors.fill: parent
        readonly property int count: Math.max(1, ReportsCubit.subjects.count)
        readonly property real slot: width / count
        Repeater {
            model: ReportsCubit.subjects
            Item {
                id: slot
                required property string name
                required property color subjectColor
                required property real ofBusiest
                required property string shortTime
                width: columns.slot
                height: columns.height
                Accessible.role: Accessible.StaticText
                Accessible.name: name + " " + shortTime

                readonly property real barSpace: height - root.labelHeight - root.valueHeight
                Rectangle {
                    id: bar
                    objectName: "subjectBar"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(56, slot.width * 0.6)
                    height: Math.max(2, slot.barSpace * slot.ofBusiest)
                    y: root.valueHeight + slot.barSpace - height
                    radius: 6
                    color: slot.subjectColor
                    // Square foot on the axis.
                    Rectangle {
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: parent.radius
                        color: parent.color
                    }
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.bottom: bar.top
                    anchors.bottomMargin: 4
                    width: slot.width
                    horizontalAlignment: Text.AlignHCenter
                    text: slot.shortTime
                    color: Theme.darkText
                    font.pixelSize: 13
                    font.weight: Font.Medium
                    elide: Text.ElideRight
                }
                Text {
                    y: slot.height - root.labelHeight + 4
                    width: slot.width
                    horizontalAlignment: Text.AlignHCenter
                    text: slot.name
                    color: Theme.greyText
                    font.pixelSize: 13
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
            }
        }
    }
}
