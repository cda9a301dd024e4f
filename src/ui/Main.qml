import QtQuick
import QtQuick.Controls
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
}
