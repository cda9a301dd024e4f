import QtQuick
import QtQuick.Layouts
import Velmora
import Velmora.Core

// One category on the reports overview: its icon, its label and the number of records of all its
// subjects. A tap opens the category's records. Rows come from ReportsCubit.categories.
Tappable {
    id: root
    required property int index
    required property string categoryId
    required property string label
    required property string icon
    required property int count

    objectName: "categoryReportTile_" + categoryId
    implicitHeight: 88
    implicitWidth: 320
    focusRingRadius: 12
    Accessible.role: Accessible.Button
    Accessible.name: label + " " + count
    onTapped: ReportsCubit.openCategory(index)

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: root.hovered ? Theme.mistBlue : Theme.white
        border.width: 1
        border.color: Theme.lightGrey
    }
    RowLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 16
        AssetSvg {
            Layout.preferredWidth: 48
            Layout.preferredHeight: 48
            assetPath: root.icon
        }
        Text {
            Layout.fillWidth: true
            text: root.label
            color: Theme.darkText
            font.pixelSize: 17
            font.weight: Font.Medium
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        Rectangle {
            Layout.preferredHeight: 32
            Layout.preferredWidth: Math.max(32, countText.implicitWidth + 20)
            radius: 16
            color: Theme.withAlpha(Theme.primary, 24)
            Text {
                id: countText
                objectName: "recordCount"
                anchors.centerIn: parent
                text: root.count
                color: Theme.primary
                font.pixelSize: 15
                font.weight: Font.DemiBold
            }
        }
        MaterialIcon {
            name: "chevron_right"
            color: Theme.greyText
            size: 24
        }
    }
}
