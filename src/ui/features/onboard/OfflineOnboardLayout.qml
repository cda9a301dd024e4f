import QtQuick
import QtQuick.Layouts
import Velmora
import Velmora.Core

// The offline onboarding page: title, subtitle and the 300 by 300 illustration on one side, a
// white card holding the body (the options and the buttons) on the other.
Item {
    id: root
    property string title
    property string subtitle
    property string illustration
    default property alias body: card.data

    RowLayout {
        id: row
        anchors.centerIn: parent
        width: Math.min(parent.width - 96, 1240)
        height: Math.min(parent.height - 64, 580)
        spacing: Math.max(32, width * 0.05)

        ColumnLayout {
            readonly property real columnWidth: Math.max(320, row.width * 0.45)
            Layout.preferredWidth: columnWidth
            Layout.maximumWidth: columnWidth
            Layout.fillHeight: true
            spacing: 16

            Item { Layout.fillHeight: true }
            Text {
                objectName: "onboardTitle"
                Layout.fillWidth: true
                text: root.title
                color: Theme.darkText
                font.pixelSize: 30
                font.weight: Font.DemiBold
                wrapMode: Text.Wrap
            }
            Text {
                objectName: "onboardSubtitle"
                Layout.fillWidth: true
                text: root.subtitle
                color: Theme.greyText
                font.pixelSize: 16
                lineHeight: 1.2
                wrapMode: Text.Wrap
            }
            AssetSvg {
                objectName: "onboardIllustration"
                Layout.topMargin: 16
                Layout.preferredWidth: 300
                Layout.preferredHeight: 300
                Layout.alignment: Qt.AlignHCenter
                assetPath: root.illustration
            }
            Item { Layout.fillHeight: true }
        }

        Rectangle {
            id: card
            objectName: "onboardCard"
            Layout.fillWidth: true
            Layout.minimumWidth: 420
            Layout.fillHeight: true
            radius: 16
            color: "white"
            border.width: 1
            border.color: Theme.borderGrey
        }
    }
}
