import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora
import Velmora.Core

// The version dialog: the heading "Details" with a close button, above the program's version.
FadeInModal {
    id: root
    objectName: "versionModal"
    maxWidth: 400

    RowLayout {
        Layout.fillWidth: true
        Text {
            Layout.fillWidth: true
            text: StaticTexts.get("details")
            color: Theme.darkText
            font.pixelSize: 20
            font.weight: Font.DemiBold
        }
        CircularIconButton {
            objectName: "versionModalClose"
            icon: "close"
            iconSize: 18
            padding: 6
            color: Theme.darkText
            borderColor: Theme.borderGrey
            Accessible.name: "Close"
            onTapped: root.close()
        }
    }
    DetailInfoTile {
        objectName: "versionRow"
        Layout.fillWidth: true
        Layout.topMargin: 8
        label: StaticTexts.get("app_version")
        // Read once per run, the first time the dialog opens.
        value: DashboardView.versionRow()
    }
}
