import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora
import Velmora.Core

// The audio screen's bottom panel, tinted with the subject colour and following AudioCubit: the
// chapter line; position, slider (drag seeks on release, the wheel moves it by 5 without seeking)
// and duration; back 30 s, play/pause, forward 30 s and the speed button. A book that cannot be
// played shows what went wrong in place of the position and the controls.
Rectangle {
    id: root
    signal speedRequested()

    radius: 16
    color: Theme.withAlpha(AudioCubit.subjectColor, 50)
    implicitHeight: column.implicitHeight + 48

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 24
        spacing: 12

        Text {
            objectName: "chapterText"
            Layout.fillWidth: true
            text: AudioCubit.chapterText
            color: Theme.darkText
            font.pixelSize: 18
            font.weight: Font.Medium
            elide: Text.ElideRight
        }
        Text {
            objectName: "audioFailure"
            Layout.fillWidth: true
            visible: AudioCubit.status === AudioCubit.Failed
            text: AudioCubit.failureText
            color: Theme.darkText
            font.pixelSize: 16
            wrapMode: Text.WordWrap
            Accessible.role: Accessible.AlertMessage
            Accessible.name: text
        }
        RowLayout {
            Layout.fillWidth: true
            visible: AudioCubit.status !== AudioCubit.Failed
            spacing: 12
            Text {
                objectName: "positionText"
                text: AudioCubit.positionText
                color: Theme.darkText
                font.pixelSize: 15
            }
            Slider {
                id: slider
                objectName: "audioSlider"
                Layout.fillWidth: true
                from: 0
                to: 100
                value: Math.max(0, Math.min(100, AudioCubit.progress))
                Accessible.name: "Position"
                activeFocusOnTab: false
                onPressedChanged: pressed ? AudioCubit.pressSlider() : AudioCubit.releaseSlider()
                onMoved: AudioCubit.dragSlider(value)
                background: Rectangle {
                    x: slider.leftPadding
                    y: slider.topPadding + slider.availableHeight / 2 - height / 2
                    width: slider.availableWidth
                    height: 4
                    radius: 2
                    color: Theme.withAlpha(AudioCubit.subjectColor, 80)
                    Rectangle {
                        width: slider.visualPosition * parent.width
                        height: parent.height
                        radius: 2
                        color: AudioCubit.subjectColor
                    }
                }
                handle: Rectangle {
                    x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
                    y: slider.topPadding + slider.availableHeight / 2 - height / 2
                    width: 16
                    height: 16
                    radius: 8
                    color: AudioCubit.subjectColor
                }
                WheelHandler {
                    acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
                    onWheel: (event) => AudioCubit.wheelSlider(event.angleDelta.y > 0 ? 1 : -1)
                }
            }
            Text {
                objectName: "durationText"
                text: AudioCubit.durationText
                color: Theme.darkText
                font.pixelSize: 15
            }
        }
        Item {
            Layout.fillWidth: true
            visible: AudioCubit.status !== AudioCubit.Failed
            implicitHeight: controls.implicitHeight
            RowLayout {
                id: controls
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 24
                CircularIconButton {
                    objectName: "backJumpButton"
                    icon: "replay_30"
                    color: Theme.darkText
                    Accessible.name: "Back 30 seconds"
                    onTapped: AudioCubit.jumpBack()
                }
                CircularIconButton {
                    objectName: "playPauseButton"
                    icon: AudioCubit.paused ? "play_arrow" : "pause"
                    iconSize: 36
                    color: Theme.darkText
                    Accessible.name: AudioCubit.paused ? "Play" : "Pause"
                    onTapped: AudioCubit.togglePlay()
                }
                CircularIconButton {
                    objectName: "forwardJumpButton"
                    icon: "forward_30"
                    color: Theme.darkText
                    Accessible.name: "Forward 30 seconds"
                    onTapped: AudioCubit.jumpForward()
                }
            }
            CircularIconButton {
                objectName: "speedButton"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                icon: "speed"
                color: Theme.darkText
                Accessible.name: Texts.playbackSpeed
                onTapped: root.speedRequested()
            }
        }
    }
}
