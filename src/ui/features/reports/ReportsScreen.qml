pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora
import Velmora.Core

// The pupil's reports for the current board, class and language (ReportsCubit): the time spent
// learning and the learning days, charts of the time per subject and per day of the last two
// weeks, the time per subject, and one tile per category that opens its records. Every opening
// reloads; while loading a spinner shows, and with nothing recorded an invitation to start.
Page {
    id: screen
    property int routeKey: 0
    property var routeArgs: ({})

    objectName: "ReportsScreen"
    background: Rectangle { color: Theme.pageTint }

    readonly property real columnWidth: Math.min(width - 64, 1200)
    readonly property bool wide: columnWidth >= 1000

    Component.onCompleted: ReportsCubit.load()

    header: CommonHeader {
        objectName: "reportsHeader"
        title: Texts.myReports
    }

    Spinner {
        objectName: "reportsSpinner"
        anchors.centerIn: parent
        size: 40
        strokeWidth: 4
        color: Theme.primary
        visible: ReportsCubit.status === ReportsCubit.Loading || ReportsCubit.status === ReportsCubit.Initial
    }

    ColumnLayout {
        objectName: "noReports"
        anchors.centerIn: parent
        width: Math.min(parent.width - 64, 520)
        spacing: 16
        visible: ReportsCubit.status === ReportsCubit.NoReport
        AnimatedIllustration {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 220
            Layout.preferredHeight: 180
            asset: "assets/animations/search_404.json"
        }
        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: Texts.noReports
            color: Theme.darkText
            font.pixelSize: 24
            font.weight: Font.DemiBold
            wrapMode: Text.Wrap
        }
        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: Texts.noReportsSubText
            color: Theme.greyText
            font.pixelSize: 16
            wrapMode: Text.Wrap
        }
        CustomMaterialButton {
            objectName: "startLearning"
            Layout.alignment: Qt.AlignHCenter
            label: Texts.startLearning
            Accessible.name: Texts.startLearning
            onTapped: AppRouter.replace(Route.Dashboard)
        }
    }

    Flickable {
        id: body
        objectName: "reportsBody"
        anchors.fill: parent
        visible: ReportsCubit.status === ReportsCubit.Loaded || ReportsCubit.status === ReportsCubit.TabChange
        contentWidth: width
        contentHeight: column.implicitHeight + 64
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            x: (body.width - width) / 2
            y: 32
            width: screen.columnWidth
            spacing: 24

            // The two totals side by side.
            RowLayout {
                Layout.fillWidth: true
                spacing: 24
                TimeWidget {
                    objectName: "totalTime"
                    Layout.fillWidth: true
                    title: Texts.timeSpentOnLearning
                    value: ReportsCubit.totalTimeText
                    icon: "schedule"
                    accent: Theme.primary
                }
                TimeWidget {
                    objectName: "learningDays"
                    Layout.fillWidth: true
                    title: Texts.daysSpentOnLearning
                    value: ReportsCubit.learningDaysText
                    icon: "calendar_month"
                    accent: Theme.secondary
                }
            }

            // The charts: side by side when there is room, else one under the other.
            GridLayout {
                Layout.fillWidth: true
                columns: screen.wide ? 2 : 1
                columnSpacing: 24
                rowSpacing: 24
                SubjectTimeChart {
                    objectName: "subjectChart"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.preferredHeight: 300
                }
                DailyTimeChart {
                    objectName: "dailyChart"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.preferredHeight: 300
                }
            }

            SectionTitle { text: Texts.timeSpent }
            GridLayout {
                objectName: "subjectOverview"
                Layout.fillWidth: true
                columns: screen.wide ? 3 : 2
                columnSpacing: 16
                rowSpacing: 16
                Repeater {
                    model: ReportsCubit.subjects
                    SubjectReportTile {
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                    }
                }
            }

            SectionTitle { text: Texts.activityOverview }
            GridLayout {
                objectName: "activityOverview"
                Layout.fillWidth: true
                columns: screen.wide ? 3 : 2
                columnSpacing: 16
                rowSpacing: 16
                Repeater {
                    model: ReportsCubit.categories
                    CategoryReportTile {
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                    }
                }
            }
        }
    }
}
