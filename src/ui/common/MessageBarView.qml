import QtQuick
import Velmora.Core

// The message bar at the bottom of the window: each MessageBar.show(text) slides it up with the
// text for four seconds (a new message restarts the time), then it slides away. Once made, it
// shows what was said before it existed.
Rectangle {
    id: root
    property bool shown: false
    property string text: ""
    readonly property int showMs: 4000

    objectName: "messageBar"
    z: 1000
    anchors.horizontalCenter: parent.horizontalCenter
    anchors.bottom: parent.bottom
    anchors.bottomMargin: shown ? 24 : -height
    width: Math.min(messageText.implicitWidth + 48, parent.width - 48)
    height: messageText.implicitHeight + 28
    radius: 8
    color: Theme.messageBar
    opacity: shown ? 1 : 0
    visible: opacity > 0
    Accessible.role: Accessible.AlertMessage
    Accessible.name: text

    Behavior on anchors.bottomMargin {
        NumberAnimation { duration: 200; easing.type: Easing.OutCubic }
    }
    Behavior on opacity {
        NumberAnimation { duration: 200 }
    }

    Text {
        id: messageText
        objectName: "messageBarText"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, root.parent.width - 96)
        text: root.text
        color: Theme.white
        font.pixelSize: 15
        wrapMode: Text.WordWrap
    }

    Timer {
        id: hideTimer
        interval: root.showMs
        onTriggered: root.shown = false
    }

    Component.onCompleted: MessageBar.showUnseen()

    Connections {
        target: MessageBar
        function onShown(message: string) {
            root.text = message
            root.shown = true
            hideTimer.restart()
        }
    }
}
