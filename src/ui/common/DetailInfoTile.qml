import QtQuick
import QtQuick.Layouts
import Velmora.Core

// An information row: the version icon, then the label above the value.
RowLayout {
    id: root
    property string label
    property string value

    spacing: 16

    AssetSvg {
        Layout.preferredWidth: 40
        Layout.preferredHeight: 40
        assetPath: "assets/images/svgs/version.svg"
    }
    ColumnLayout {
        spacing: 2
        Layout.fillWidth: true
        Text {
            text: root.label
            color: Theme.darkText
            font.pixelSize: 18
        }
        Text {
            text: root.value
            color: Theme.greyText
            font.pixelSize: 12
        }
    }
}
