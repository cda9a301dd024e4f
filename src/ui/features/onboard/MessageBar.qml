import QtQuick
import QtQuick.Controls
import Velmora.Core

// A short message at the bottom of the window, shown for a few seconds. `show(text)` replaces a
// message that is still shown.
Rectangle {
    id: root
    property int duration: 4000
    property string text

    function show(message) {
        text = message
        shown = true
        hideTimer.restart()
    }
    function dismiss() { shown = false }

    property bool shown: false

    objectName: "messageBar"
    parent: Overlay.overlay
    z: 1000
    anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
    anchors.bottom: parent ? parent.bottom : undefined
    anchors.bottomMargin: shown ? 24 : -height
    width: Math.min(label.implicitWidth + 48, (parent ? parent.width : 600) - 48)
    height: label.implicitHeight + 28
    radius: 8
    color: "#FF323232"
    visible: shown || anchors.bottomMargin > -height
    opacity: shown ? 1 : 0

    Behavior on anchors.bottomMargin { NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }
    Behavior on opacity { NumberAnimation { duration: 200 } }

    Text {
        id: label
        objectName: "messageBarText"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, root.width - 48)
        text: root.text
        color: "white"
        font.pixelSize: 15
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
    }

    Timer {
        id: hideTimer
        interval: root.duration
        onTriggered: root.shown = false
    }
}
