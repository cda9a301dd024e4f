pragma ComponentBehavior: Bound
import QtQuick
import Velmora
import Velmora.Core

// One item of the selected subject on the category screen: an expandable card (closed at first)
// with the category's icon and the item's name, holding a RecordTile per use, oldest first.
// Rows come from ReportsCubit.groups.
ReportsExpansionTile {
    id: root
    required property string contentName
    required property var dates
    required property var details
    required property var durations

    objectName: "reportTile"
    title: contentName
    leadingIcon: ReportsCubit.categoryIcon

    Repeater {
        model: root.dates.length
        RecordTile {
            required property int index
            width: root.width - 48
            date: root.dates[index]
            detail: root.details[index]
            duration: root.durations[index]
        }
    }
}
