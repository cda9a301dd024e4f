import QtQuick
import QtQuick.Layouts
import Velmora
import Velmora.Core

// One subject on the reports overview: its picture (a grey square when there is none), its name
// in at most two lines, its time, and a bar in the subject's colour filled to its share of the
// total time. Rows come from ReportsCubit.subjects.
Rectangle {
    id: root
    required property string subjectId
    required property string name
    required property string image
    required property color subjectColor
    required property string timeText
    required property real fraction

    objectName: "subjectReportTile"
    implicitHeight: 104
    implicitWidth: 320
    radius: 12
    color: Theme.white
    border.width: 1
    border.color: Theme.lightGrey
    Accessible.role: Accessible.StaticText
    Accessible.name: name + " " + timeText

    RowLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 16
        Rectangle {
            Layout.preferredWidth: 64
            Layout.preferredHeight: 64
            radius: 8
            color: Theme.lightGrey
            clip: true
            Image {
                anchors.fill: parent
                visible: root.image !== ""
                source: root.image
                fillMode: Image.PreserveAspectFit
                asynchronous: true
                sourceSize.width: 128
                sourceSize.height: 128
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 6
            Text {
                Layout.fillWidth: true
                text: root.name
                color: Theme.darkText
                font.pixelSize: 17
                font.weight: Font.Medium
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            Text {
                objectName: "subjectTime"
                text: root.timeText
                color: Theme.greyText
                font.pixelSize: 14
            }
            LinearPercentIndicator {
                Layout.fillWidth: true
                percent: root.fraction
                progressColor: root.subjectColor
                keepAliveKey: "report-" + root.subjectId
            }
        }
    }
}
