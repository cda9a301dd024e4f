pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora
import Velmora.Core

// One category's records (ReportsCubit, opened from a category tile): a tab per subject with the
// subject's picture and name, the indicator in the selected subject's colour; under it one
// expandable card per item with a line per use (date, mastery, pages, duration). Until the
// first subject's items arrive (700 ms after opening) a spinner shows.
Page {
    id: screen
    property int routeKey: 0
    property var routeArgs: ({})

    objectName: "CategoryReportsScreen"
    background: Rectangle { color: Theme.pageTint }

    readonly property real columnWidth: Math.min(width - 64, 1000)

    header: CommonHeader {
        objectName: "categoryReportsHeader"
        title: ReportsCubit.categoryLabel
    }

    // The subject tabs.
    Rectangle {
        id: tabStrip
        objectName: "subjectTabs"
        width: parent.width
        height: 72
        color: Theme.white

        ListView {
            id: tabs
            anchors.fill: parent
            anchors.leftMargin: 24
            anchors.rightMargin: 24
            orientation: ListView.Horizontal
            spacing: 8
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: ReportsCubit.tabs
            currentIndex: ReportsCubit.selectedTab
            highlightMoveDuration: 300
            highlightResizeDuration: 300
            highlightFollowsCurrentItem: true
            highlight: Item {
                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 3
                    radius: 1.5
                    color: ReportsCubit.selectedColor
                }
            }
            delegate: Tappable {
                id: tab
                required property int index
                required property string name
                required property string image
                objectName: "subjectTab_" + index
                width: tabRow.implicitWidth + 32
                height: tabs.height
                Accessible.role: Accessible.PageTab
                Accessible.name: name
                onTapped: ReportsCubit.selectTab(index)
                RowLayout {
                    id: tabRow
                    anchors.centerIn: parent
                    spacing: 10
                    Rectangle {
                        Layout.preferredWidth: 36
                        Layout.preferredHeight: 36
                        radius: 6
                        color: Theme.lightGrey
                        clip: true
                        Image {
                            anchors.fill: parent
                            visible: tab.image !== ""
                            source: tab.image
                            fillMode: Image.PreserveAspectFit
                            sourceSize.width: 72
                            sourceSize.height: 72
                        }
                    }
                    Text {
                        text: tab.name
                        color: tab.index === ReportsCubit.selectedTab ? Theme.darkText : Theme.greyText
                        font.pixelSize: 16
                        font.weight: tab.index === ReportsCubit.selectedTab ? Font.DemiBold : Font.Normal
                    }
                }
            }
        }
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: Theme.lightGrey
        }
    }

    Spinner {
        objectName: "categorySpinner"
        anchors.horizontalCenter: parent.horizontalCenter
        y: tabStrip.height + 80
        size: 40
        strokeWidth: 4
        color: Theme.primary
        visible: !ReportsCubit.tabReady || ReportsCubit.groups.count === 0
    }

    Flickable {
        id: body
        objectName: "categoryBody"
        anchors.top: tabStrip.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        visible: ReportsCubit.tabReady
        contentWidth: width
        contentHeight: cards.implicitHeight + 48
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: cards
            x: (body.width - width) / 2
            y: 24
            width: screen.columnWidth
            spacing: 12
            Repeater {
                model: ReportsCubit.groups
                ReportTile {
                    width: cards.width
                }
            }
        }
    }
}
