import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import Velmora.Core

// The application shell: one window whose StackView mirrors the router's stack.
ApplicationWindow {
    id: window
    width: 1366
    height: 768
    minimumWidth: 1024
    minimumHeight: 640
    visible: true
    title: "velmora"
    color: Theme.surface
    font.family: Theme.fontFamily

    palette.highlight: Theme.primary
    palette.highlightedText: Theme.onPrimary
    palette.button: Theme.primary
    palette.buttonText: Theme.onPrimary
    palette.window: Theme.surface
    palette.windowText: Theme.onSurface
    palette.base: Theme.surface
    palette.text: Theme.onSurface
    palette.placeholderText: Theme.greyText

    // A route whose screen is not part of this build shows the not-found page.
    function screenUrl(path) {
        const screen = AppRouter.screenOf(path)
        return Qt.resolvedUrl(screen.length > 0 ? screen : "features/error/Error404Page.qml")
    }

    function screenArgs(path, args) {
        if (AppRouter.screenOf(path).length > 0)
            return args
        return { message: qsTr("This screen is not available in this version.") }
    }

    function open(op, path, args, key) {
        const url = screenUrl(path)
        const props = { routeKey: key, routeArgs: screenArgs(path, args) }
        switch (op) {
        case "push": stack.push(url, props); break
        case "replace": stack.replace(stack.currentItem, url, props); break
        case "replaceAll": stack.replace(null, url, props); break
        case "pop": stack.pop(); break
        }
    }

    StackView {
        id: stack
        objectName: "routeStack"
        anchors.fill: parent
        focus: true
        Component.onCompleted: push(window.screenUrl(AppRouter.currentPath),
                                    { routeKey: AppRouter.currentKey, routeArgs: {} })
    }

    Connections {
        target: AppRouter
        function onNavigated(op, path, args, key) { window.open(op, path, args, key) }
    }

    // The message bar at the bottom of the window.
    Rectangle {
        id: messageBar
        objectName: "messageBar"
        property string text: ""
        z: 1000
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: shown ? 24 : -height
        property bool shown: false
        width: Math.min(messageText.implicitWidth + 48, parent.width - 48)
        height: messageText.implicitHeight + 28
        radius: 8
        color: "#FF323232"
        opacity: shown ? 1 : 0
        visible: opacity > 0
        Behavior on anchors.bottomMargin { NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }
        Behavior on opacity { NumberAnimation { duration: 200 } }

        Text {
            id: messageText
            objectName: "messageBarText"
            anchors.centerIn: parent
            width: Math.min(implicitWidth, window.width - 96)
            text: messageBar.text
            color: "white"
            font.pixelSize: 15
            wrapMode: Text.WordWrap
        }
        Timer {
            id: hideTimer
            interval: 4000
            onTriggered: messageBar.shown = false
        }
        Connections {
            target: MessageBar
            function onShown(message) {
                messageBar.text = message
                messageBar.shown = true
                hideTimer.restart()
            }
        }
    }

    // The platform's folder picker, shown when the program asks for a folder.
    FolderDialog {
        id: folderDialog
        objectName: "folderDialog"
        title: qsTr("Choose the content folder")
        onAccepted: FolderPicker.finish(selectedFolder.toString())
        onRejected: FolderPicker.finish("")
    }
    Connections {
        target: FolderPicker
        function onRequested() { folderDialog.open() }
    }
}
