pragma ComponentBehavior: Bound
import QtQuick
import Velmora
import Velmora.Core

// The time spent per day over the last two weeks, oldest on the left: one column per day in the
// program's blue (today darker), the busiest day's time at the top guide, each learning day's
// time above its column, and the day of the month and weekday under it.
ChartCard {
    id: root
    title: Texts.timePerDay
    Accessible.role: Accessible.Chart
    Accessible.name: Texts.timePerDay

    readonly property real labelHeight: 40
    readonly property real valueHeight: 22

    Rectangle {
        x: 0
        y: root.valueHeight
        width: root.plot.width
        height: 1
        color: Theme.lightGrey
        visible: ReportsCubit.busiestDayText !== ""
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
        readonly property real slot: width / Math.max(1, ReportsCubit.days.count)
        Repeater {
            model: ReportsCubit.days
            Item {
                id: slot
                required property string label
                required property string weekday
                required property real fraction
                required property string timeText
                required property bool today
                width: columns.slot
                height: columns.height
                Accessible.role: Accessible.StaticText
                Accessible.name: weekday + " " + label + " " + timeText

                readonly property real barSpace: height - root.labelHeight - root.valueHeight
                Rectangle {
                    id: bar
                    objectName: "dayBar"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(28, slot.width * 0.6)
                    height: slot.fraction > 0 ? Math.max(3, slot.barSpace * slot.fraction) : 2
                    y: root.valueHeight + slot.barSpace - height
                    radius: slot.fraction > 0 ? 4 : 0
                    color: slot.fraction > 0 ? (slot.today ? Theme.primary : Theme.withAlpha(Theme.primary, 150)) : Theme.lightGrey
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.bottom: bar.top
                    anchors.bottomMargin: 3
                    visible: slot.timeText !== ""
                    text: slot.timeText.split(" ")[0]
                    color: Theme.darkText
                    font.pixelSize: 11
                }
                Column {
                    y: slot.height - root.labelHeight + 4
                    width: slot.width
                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: slot.label
                        color: slot.today ? Theme.primary : Theme.darkText
                        font.pixelSize: 13
                        font.weight: slot.today ? Font.Bold : Font.Normal
                    }
                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: slot.weekday
                        color: Theme.greyText
                        font.pixelSize: 11
                        elide: Text.ElideRight
                    }
                }
            }
        }
    }
}
