import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora
import Velmora.Core

// The content-path screen: asks for the folder of the content drive, checks it and returns to
// the splash screen, which goes on from there.
Page {
    id: screen
    property int routeKey: 0
    property var routeArgs: ({})
    objectName: "PathNotFoundScreen"

    background: Rectangle { color: Theme.pageGrey }

    function submit() { PathCubit.submit(pathField.text) }

    Connections {
        target: PathCubit
        function onStateChanged() {
            switch (PathCubit.status) {
            case PathCubit.Selected:
                pathField.text = PathCubit.selectedPath
                break
            case PathCubit.Error:
                MessageBar.show(PathCubit.message)
                break
            case PathCubit.Loaded:
                AppRouter.replace(Route.Splash)
                break
            }
        }
    }

    Flickable {
        anchors.fill: parent
        contentHeight: Math.max(height, card.implicitHeight + 64)
        clip: true

        ScaleUpModal {
            id: card
            objectName: "pathCard"
            anchors.centerIn: parent
            width: Math.min(screen.width - 64, 640)
            padding: 40
            spacing: 14

            AssetSvg {
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: Math.min(260, screen.height * 0.3)
                Layout.preferredHeight: Layout.preferredWidth * (naturalSize.height > 0 ? naturalSize.height / naturalSize.width : 0.75)
                assetPath: "assets/images/svgs/usbnotfound.svg"
            }
            Text {
                Layout.fillWidth: true
                text: Texts.pathNotFound
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                color: Theme.greyText
                font.pixelSize: 16
            }
            Text {
                objectName: "supportNumber"
                Layout.alignment: Qt.AlignHCenter
                text: Texts.supportNumber
                color: Theme.darkText
                font.pixelSize: 26
                font.weight: Font.Bold
            }
            Text {
                Layout.fillWidth: true
                text: Texts.pathAssist
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                color: Theme.greyText
                font.pixelSize: 16
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.topMargin: 8
                spacing: 12
                TextField {
                    id: pathField
                    objectName: "pathField"
                    Layout.fillWidth: true
                    Layout.maximumWidth: 400
                    Layout.preferredHeight: 48
                    placeholderText: Texts.hintContentPath
                    placeholderTextColor: Theme.greyText
                    Accessible.name: Texts.hintContentPath
                    font.pixelSize: 15
                    leftPadding: 14
                    selectByMouse: true
                    focus: true
                    background: Rectangle {
                        radius: 6
                        border.width: pathField.activeFocus ? 2 : 1
                        border.color: pathField.activeFocus ? Theme.blue : Theme.lightGrey
                    }
                    onAccepted: screen.submit()
                }
                CustomMaterialButton {
                    objectName: "chooseDirectoryButton"
                    label: Texts.chooseDirectory
                    backgroundColor: Theme.white
                    labelColor: Theme.blue
                    borderColor: Theme.blue
                    onTapped: PathCubit.choose()
                }
            }
            CustomMaterialButton {
                objectName: "submitButton"
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 8
                horizontalPadding: 56
                label: Texts.submit
                onTapped: screen.submit()
            }
        }
    }
}
