import QtQuick
import QtQuick.Layouts
import Velmora
import Velmora.Core

// The pupil in the side drawer: an avatar, the name and "Class 7 | CBSE Board", with a chevron.
Tappable {
    id: root
    implicitHeight: 84
    Layout.fillWidth: true
    focusRingRadius: 12
    Accessible.name: PupilChips.studentName

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: root.hovered ? Theme.primaryContainer : Theme.surfaceVariant
    }
    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 14
        anchors.rightMargin: 10
        spacing: 14
        AssetSvg {
            Layout.preferredWidth: 48
            Layout.preferredHeight: 48
            assetPath: "assets/images/icons/profile.svg"
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            Text {
                objectName: "profileTileName"
                Layout.fillWidth: true
                text: PupilChips.studentName
                color: Theme.darkText
                font.pixelSize: 17
                font.weight: Font.DemiBold
                elide: Text.ElideRight
            }
            Text {
                objectName: "profileTileLine"
                Layout.fillWidth: true
                text: PupilChips.profileLine
                color: Theme.greyText
                font.pixelSize: 13
                elide: Text.ElideRight
            }
        }
        MaterialIcon {
            name: "chevron_right"
            size: 22
            color: Theme.greyText
        }
    }
}
