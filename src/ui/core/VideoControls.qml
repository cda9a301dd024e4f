import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora
import Velmora.Core

// The control set drawn over the video, in two themes: the normal view and full screen (larger
// centre button and bars). Top: the close button; centre: play/pause; bottom: play/pause, volume,
// position, a gap, the autoplay switch (when shown), the speed button and the full-screen button.
// It acts on PlayerController and tells its view what the pupil asked for.
Item {
    id: root
    property bool fullScreen: false
    property bool showCloseButton: true
    property bool showAutoplay: true
    signal closeRequested()
    signal speedRequested()
    signal fullScreenToggled()

    readonly property real barHeight: fullScreen ? 64 : 52

    function timeText(ms: real): string {
        const total = Math.max(0, Math.floor(ms / 1000))
        const minutes = Math.floor(total / 60)
        const seconds = total % 60
        return minutes + ":" + (seconds < 10 ? "0" : "") + seconds
    }

    VideoCloseIcon {
        objectName: root.fullScreen ? "fullScreenClose" : "playerClose"
        visible: root.showCloseButton
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 12
        onTapped: root.closeRequested()
    }

    // A lesson resumed where the pupil left it can be started again from its beginning.
    Tappable {
        id: startOver
        objectName: root.fullScreen ? "fullScreenStartOver" : "startOver"
        visible: VideoResume.resumedFrom > 0
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.margins: 12
        implicitWidth: startOverRow.implicitWidth + 24
        implicitHeight: startOverRow.implicitHeight + 12
        focusRingRadius: height / 2
        Accessible.name: Texts.startOver
        onTapped: VideoResume.startOver()

        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: Theme.withAlpha(Theme.videoBackdrop, startOver.hovered ? 230 : 170)
        }
        Row {
            id: startOverRow
            anchors.centerIn: parent
            spacing: 6
            MaterialIcon {
                name: "replay"
                size: root.fullScreen ? 22 : 18
                color: Theme.white
            }
            Text {
                text: Texts.startOver
                color: Theme.white
                font.pixelSize: root.fullScreen ? 15 : 13
                font.weight: Font.DemiBold
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }

    PlayerIconButton {
        objectName: root.fullScreen ? "fullScreenCentrePlay" : "centrePlay"
        anchors.centerIn: parent
        icon: PlayerController.playing ? "pause_circle" : "play_circle"
        iconSize: root.fullScreen ? 88 : 56
        opacity: PlayerController.playing && !centreHover.hovered ? 0 : 1
        Accessible.name: PlayerController.playing ? "Pause" : "Play"
        onTapped: PlayerController.togglePlay()
        HoverHandler { id: centreHover }
    }

    Rectangle {
        id: bottomBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: root.barHeight
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.withAlpha(Theme.videoBackdrop, 0) }
            GradientStop { position: 1; color: Theme.withAlpha(Theme.videoBackdrop, 200) }
        }

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 8
            anchors.rightMargin: 8
            spacing: 6

            PlayerIconButton {
                objectName: root.fullScreen ? "fullScreenPlayPause" : "playPause"
                icon: PlayerController.playing ? "pause" : "play_arrow"
                Accessible.name: PlayerController.playing ? "Pause" : "Play"
                onTapped: PlayerController.togglePlay()
            }
            PlayerIconButton {
                icon: PlayerController.volume > 0 ? "volume_up" : "volume_off"
                iconSize: 22
                Accessible.name: "Mute"
                onTapped: PlayerController.volume = PlayerController.volume > 0 ? 0 : 1
            }
            Slider {
                objectName: "volumeSlider"
                Layout.preferredWidth: root.fullScreen ? 120 : 80
                from: 0
                to: 1
                value: PlayerController.volume
                Accessible.name: "Volume"
                onMoved: PlayerController.volume = value
            }
            Text {
                objectName: root.fullScreen ? "fullScreenPosition" : "positionText"
                text: root.timeText(PlayerController.position) + " / " + root.timeText(PlayerController.duration)
                color: Theme.white
                font.pixelSize: root.fullScreen ? 15 : 13
            }
            Slider {
                id: seekBar
                objectName: root.fullScreen ? "fullScreenSeekBar" : "seekBar"
                Layout.fillWidth: true
                from: 0
                to: Math.max(1, PlayerController.duration)
                value: pressed ? value : PlayerController.position
                Accessible.name: "Position"
                onMoved: PlayerController.seek(value)
            }
            Text {
                visible: root.showAutoplay
                text: Texts.autoplay
                color: Theme.white
                font.pixelSize: 13
            }
            Switch {
                objectName: root.fullScreen ? "fullScreenAutoplay" : "autoplaySwitch"
                visible: root.showAutoplay
                checked: PlayerController.autoplay
                Accessible.name: Texts.autoplay
                onToggled: PlayerController.autoplay = checked
            }
            PlayerIconButton {
                objectName: root.fullScreen ? "fullScreenSpeed" : "speedButton"
                icon: "speed"
                iconSize: 22
                Accessible.name: Texts.playbackSpeed
                onTapped: root.speedRequested()
            }
            PlayerIconButton {
                objectName: root.fullScreen ? "fullScreenExit" : "fullScreenButton"
                icon: root.fullScreen ? "fullscreen_exit" : "fullscreen"
                Accessible.name: root.fullScreen ? "Leave full screen" : "Full screen"
                onTapped: root.fullScreenToggled()
            }
        }
    }
}
