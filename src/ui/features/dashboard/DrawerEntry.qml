import QtQuick
import QtQuick.Layouts
import Velmora
import Velmora.Core

// One entry of the side drawer: an icon, a label and a chevron.
Tappable {
    id: root
    property string iconAsset
    property string label
    property bool chevron: true

    implicitHeight: 56
    Layout.fillWidth: true
    focusRingRadius: 10
    Accessible.name: label

    Rectangle {
        anchors.fill: parent
        radius: 10
        color: root.hovered ? Theme.surfaceVariant : "transparent"
    }
    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 8
        spacing: 14
        AssetSvg {
            Layout.preferredWidth: 24
            Layout.preferredHeight: 24
            assetPath: root.iconAsset
        }
        Text {
            Layout.fillWidth: true
            text: root.label
            color: Theme.darkText
            font.pixelSize: 16
            elide: Text.ElideRight
        }
        MaterialIcon {
            visible: root.chevron
            name: "chevron_right"
            size: 22
            color: Theme.greyText
        }
    }
}
