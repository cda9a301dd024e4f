import QtQuick
import QtQuick.Controls
import Velmora
import Velmora.Core

// The embedded video player of the subject and STEM pages (and the search video dialog). It takes
// no space while no item is loaded (PlayerController.hasContent); otherwise it shows the video
// letterboxed on black, at most 60 % of the window tall, under the controls of VideoControls.
// Full screen shows the same player over the whole window in native full screen, with the
// larger control theme; it takes the keyboard while shown, Escape leaves it, and its close button
// leaves full screen first and then closes. The pictures (VideoSurface) are loaded with the
// player's first item and kept.
Item {
    id: root
    property bool showCloseButton: true
    property bool showAutoplay: true
    // The page's close action (PlayerController.closePlayer with the page's category and subject).
    signal closeRequested()

    readonly property real maxHeight: (Window.window ? Window.window.height : 768) * 0.6
    objectName: "customVideoPlayer"
    visible: PlayerController.hasContent
    implicitHeight: PlayerController.hasContent ? Math.min(maxHeight, width * 9 / 16) : 0

    function enterFullScreen() {
        fullPage.open()
        if (Window.window)
            Window.window.showFullScreen()
        PlayerController.fullscrn = true
    }
    function leaveFullScreen() {
        fullPage.close()
        if (Window.window)
            Window.window.showNormal()
        PlayerController.fullscrn = false
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.videoBackdrop
        Loader {
            id: inlineOutput
            anchors.fill: parent
            active: PlayerController.hasContent || status === Loader.Ready
            source: "VideoSurface.qml"
            onLoaded: {
                item.objectName = "inlineVideo"
                if (!fullPage.opened)
                    PlayerController.attachVideoOutput(item)
            }
        }
    }
    VideoControls {
        anchors.fill: parent
        showCloseButton: root.showCloseButton
        showAutoplay: root.showAutoplay
        onCloseRequested: root.closeRequested()
        onSpeedRequested: speedDialog.open()
        onFullScreenToggled: root.enterFullScreen()
    }

    Popup {
        id: fullPage
        objectName: "fullScreenPlayer"
        parent: Overlay.overlay
        x: 0
        y: 0
        width: parent ? parent.width : 0
        height: parent ? parent.height : 0
        padding: 0
        modal: true
        focus: true
        closePolicy: Popup.CloseOnEscape
        background: Rectangle { color: Theme.videoBackdrop }
        onOpened: {
            if (fullOutput.item)
                PlayerController.attachVideoOutput(fullOutput.item)
        }
        onClosed: {
            if (inlineOutput.item)
                PlayerController.attachVideoOutput(inlineOutput.item)
            if (PlayerController.fullscrn)
                root.leaveFullScreen()
        }

        Loader {
            id: fullOutput
            anchors.fill: parent
            active: fullPage.visible || status === Loader.Ready
            source: "VideoSurface.qml"
            onLoaded: {
                if (fullPage.opened)
                    PlayerController.attachVideoOutput(item)
            }
        }
        VideoControls {
            anchors.fill: parent
            fullScreen: true
            showCloseButton: root.showCloseButton
            showAutoplay: root.showAutoplay
            onCloseRequested: {
                root.leaveFullScreen()
                root.closeRequested()
            }
            onSpeedRequested: speedDialog.open()
            onFullScreenToggled: root.leaveFullScreen()
        }
    }

    PlaybackSpeedDialouge { id: speedDialog }

    Connections {
        target: PlayerController
        function onFullScreenExitRequested() { root.leaveFullScreen() }
    }

    // Gives the player the picture now in view again: one made inside a dialog before it opened
    // is not on the window yet and shows nothing until then.
    function showPicture() {
        const output = fullPage.opened ? fullOutput.item : inlineOutput.item
        if (output)
            PlayerController.attachVideoOutput(output)
    }

    Component.onDestruction: {
        if (inlineOutput.item)
            PlayerController.detachVideoOutput(inlineOutput.item)
        if (fullOutput.item)
            PlayerController.detachVideoOutput(fullOutput.item)
    }
}
