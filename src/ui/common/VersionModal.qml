import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora.Core

// The version dialog: a heading with a close button above one information row with the
// installation's version. The row's text is taken the first time the dialog opens in this run.
FadeInModal {
    id: root
    objectName: "versionModal"
    maxWidth: 400

    property string versionText: ""
    onAboutToShow: if (versionText === "") versionText = AppInfo.versionLine()

    RowLayout {
        Layout.fillWidth: true
        Text {
            Layout.fillWidth: true
            text: Texts.details
            color: Theme.darkText
            font.pixelSize: 20
            font.weight: Font.DemiBold
        }
        CircularIconButton {
            objectName: "versionModalClose"
            icon: "close"
            color: Theme.greyText
            onTapped: root.close()
        }
    }
    DetailInfoTile {
        Layout.fillWidth: true
        Layout.topMargin: 12
        label: Texts.appVersion
        value: root.versionText
    }
}
