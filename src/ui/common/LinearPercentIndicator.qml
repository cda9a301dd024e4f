import QtQuick
import Velmora.Core
import "PercentMemory.js" as PercentMemory

// A bar 6 high across its width: a light blue track and, from the left, the progress line to
// `percent` of the width, both with round ends; nothing of the progress line shows at exactly 0.
// The line grows to the percent over 300 ms when first shown and moves over 300 ms on a change.
// A percent outside 0.0 … 1.0 is refused: the bar draws nothing and `error` holds the message.
// Rows of a list are rebuilt when they scroll back into view; give each bar a `keepAliveKey` and
// a rebuilt bar shows its value at once instead of growing again.
Item {
    id: root
    property real percent: 0
    property color progressColor: Theme.blue
    property string keepAliveKey
    readonly property string error: percent >= 0 && percent <= 1 ? "" : "Percent value must be a double between 0.0 and 1.0"
    readonly property real shownFraction: drawn
    property real drawn: 0

    implicitWidth: 200
    implicitHeight: 6

    onErrorChanged: if (error !== "") console.error(error)
    onPercentChanged: if (ready && error === "") show(percent)

    property bool ready: false
    function show(value) {
        drawn = value
        if (keepAliveKey !== "")
            PercentMemory.keep(keepAliveKey, value)
    }

    Component.onCompleted: {
        const kept = keepAliveKey !== "" ? PercentMemory.recall(keepAliveKey) : undefined
        if (kept !== undefined)
            drawn = kept
        ready = true
        if (error === "")
            show(percent)
    }

    Behavior on drawn {
        enabled: root.ready
        NumberAnimation { duration: 300; easing.type: Easing.Linear }
    }

    Rectangle {
        id: track
        anchors.fill: parent
        visible: root.error === ""
        radius: height / 2
        color: Theme.paleBlue
    }
    Rectangle {
        objectName: "progressLine"
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        height: parent.height
        width: Math.max(height, root.drawn * root.width)
        visible: root.error === "" && root.drawn > 0
        radius: height / 2
        color: root.progressColor
    }
}
