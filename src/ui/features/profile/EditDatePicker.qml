pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora
import Velmora.Core

// A row of the profile editor: the label (90 wide) and a box with the chosen date as a long
// date, or the label in grey. A tap opens a month calendar at the chosen date (or today),
// offering 1970-01-01 up to today; picking another date reports it (`picked`).
RowLayout {
    id: root
    property string label
    property date chosen
    property bool hasDate: false
    property string chosenText
    readonly property date firstDay: new Date(1970, 0, 1)
    readonly property date today: new Date()
    signal picked(date value)

    Layout.fillWidth: true
    spacing: 12

    function showMonth(year: int, month: int) {
        const first = root.firstDay.getFullYear() * 12 + root.firstDay.getMonth()
        const last = root.today.getFullYear() * 12 + root.today.getMonth()
        const wanted = Math.max(first, Math.min(last, year * 12 + month))
        grid.year = Math.floor(wanted / 12)
        grid.month = wanted % 12
    }

    Text {
        Layout.preferredWidth: 90
        Layout.alignment: Qt.AlignVCenter
        text: root.label
        color: Theme.greyText
        font.pixelSize: 14
        wrapMode: Text.Wrap
    }
    Tappable {
        id: box
        objectName: root.objectName + "Box"
        Layout.fillWidth: true
        implicitHeight: 58
        focusRingRadius: 6
        Accessible.name: root.label
        onTapped: {
            const start = root.hasDate ? root.chosen : root.today
            root.showMonth(start.getFullYear(), start.getMonth())
            calendar.open()
        }
        Rectangle {
            anchors.fill: parent
            radius: 6
            color: "transparent"
            border.color: calendar.visible ? Theme.blue : Theme.lightGrey
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            x: 18
            text: root.hasDate ? root.chosenText : root.label
            color: root.hasDate ? Theme.darkText : Theme.greyText
            font.pixelSize: 16
        }
        MaterialIcon {
            anchors.verticalCenter: parent.verticalCenter
            anchors.right: parent.right
            anchors.rightMargin: 14
            name: "calendar_today"
            size: 20
            color: Theme.greyText
        }
    }

    Popup {
        id: calendar
        objectName: "datePickerPopup"
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        focus: true
        padding: 20
        background: Rectangle { radius: 12; color: Theme.white }

        ColumnLayout {
            spacing: 8
            RowLayout {
                Layout.fillWidth: true
                CircularIconButton {
                    objectName: "previousMonth"
                    icon: "chevron_left"
                    color: Theme.greyText
                    Accessible.name: "Previous month"
                    onTapped: root.showMonth(grid.year, grid.month - 1)
                }
                Text {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: Qt.locale().standaloneMonthName(grid.month) + " " + grid.year
                    color: Theme.darkText
                    font.pixelSize: 18
                    font.weight: Font.DemiBold
                }
                ComboBox {
                    objectName: "yearBox"
                    Layout.preferredWidth: 110
                    model: {
                        const years = []
                        for (let y = root.today.getFullYear(); y >= root.firstDay.getFullYear(); --y)
                            years.push(String(y))
                        return years
                    }
                    currentIndex: root.today.getFullYear() - grid.year
                    onActivated: (index) => root.showMonth(root.today.getFullYear() - index, grid.month)
                }
                CircularIconButton {
                    objectName: "nextMonth"
                    icon: "chevron_right"
                    color: Theme.greyText
                    Accessible.name: "Next month"
                    onTapped: root.showMonth(grid.year, grid.month + 1)
                }
            }
            DayOfWeekRow {
                Layout.fillWidth: true
            }
            MonthGrid {
                id: grid
                objectName: "monthGrid"
                Layout.fillWidth: true
                Layout.preferredWidth: 340
                delegate: Rectangle {
                    id: day
                    required property var model
                    readonly property bool allowed: day.model.date >= root.firstDay && day.model.date <= root.today
                    readonly property bool isChosen: root.hasDate && day.model.year === root.chosen.getFullYear()
                                                     && day.model.month === root.chosen.getMonth()
                                                     && day.model.day === root.chosen.getDate()
                    implicitWidth: 44
                    implicitHeight: 40
                    radius: 20
                    color: isChosen ? Theme.blue : "transparent"
                    opacity: day.model.month === grid.month ? 1 : 0.35
                    Text {
                        anchors.centerIn: parent
                        text: day.model.day
                        color: day.isChosen ? Theme.white : day.allowed ? Theme.darkText : Theme.lightGrey
                        font.pixelSize: 15
                    }
                }
                onClicked: (date) => {
                    if (date < root.firstDay || date > root.today)
                        return
                    calendar.close()
                    if (!root.hasDate || date.toDateString() !== root.chosen.toDateString())
                        root.picked(date)
                }
            }
        }
    }
}
