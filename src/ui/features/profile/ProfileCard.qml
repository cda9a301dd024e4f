pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora
import Velmora.Core

// The pupil's card on the profile screen: avatar, name and the class, board and language chips.
// Only the board chip reacts to a tap (boardTapped).
Rectangle {
    id: root
    signal boardTapped()

    objectName: "profileCard"
    implicitHeight: 140
    radius: 16
    color: Theme.white
    border.color: Theme.borderGrey

    component Chip: Tappable {
        id: chip
        property string text
        implicitWidth: chipText.implicitWidth + 32
        implicitHeight: 36
        focusRingRadius: 18
        Accessible.name: text
        Rectangle {
            anchors.fill: parent
            radius: 18
            color: chip.interactive && chip.hovered ? Theme.primaryContainer : Theme.surfaceVariant
        }
        Text {
            id: chipText
            anchors.centerIn: parent
            text: chip.text
            color: Theme.darkText
            font.pixelSize: 15
        }
    }

    RowLayout {
        anchors.fill: parent
        anchors.margins: 24
        spacing: 24
        AssetSvg {
            Layout.preferredWidth: 88
            Layout.preferredHeight: 88
            assetPath: "assets/images/icons/profile.svg"
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 12
            Text {
                objectName: "profileCardName"
                Layout.fillWidth: true
                text: ProfileCubit.studentName
                color: Theme.darkText
                font.pixelSize: 24
                font.weight: Font.DemiBold
                elide: Text.ElideRight
            }
            Flow {
                Layout.fillWidth: true
                spacing: 12
                Chip {
                    objectName: "profileClassChip"
                    interactive: false
                    text: Texts.cls + ": " + ProfileCubit.classLabel
                }
                Chip {
                    objectName: "profileBoardChip"
                    text: Texts.board + ": " + ProfileCubit.board
                    onTapped: root.boardTapped()
                }
                Chip {
                    objectName: "profileLanguageChip"
                    interactive: false
                    text: Texts.language + ": " + ProfileCubit.language
                }
            }
        }
    }
}
