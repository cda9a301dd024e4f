import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora.Core

// A dialog frame centred over the window that grows from nothing: scale and opacity go from 0
// to 1 over 500 ms on a curve that starts fast and almost linear and settles slowly. The
// content is laid out in a column; with `scrollable` it scrolls when taller than the frame.
Popup {
    id: root
    property real cornerRadius: 12
    property real maxWidth: 600
    property color color: Theme.white
    property bool scrollable: false
    property real maxHeight: (parent ? parent.height : 0) * 0.9
    default property alias content: body.data

    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    dim: true
    padding: 24
    width: Math.min(maxWidth, implicitWidth, parent ? parent.width : maxWidth)
    height: Math.min(maxHeight, implicitHeight)

    background: Rectangle {
        radius: root.cornerRadius
        color: root.color
    }

    // The one child of the content item: the popup takes its implicit size from it.
    Flickable {
        id: flick
        anchors.fill: parent
        implicitWidth: body.implicitWidth
        implicitHeight: body.implicitHeight
        contentWidth: width
        contentHeight: body.implicitHeight
        interactive: root.scrollable && contentHeight > height
        boundsBehavior: Flickable.StopAtBounds
        clip: root.scrollable
        ScrollBar.vertical: ScrollBar {
            policy: root.scrollable && flick.contentHeight > flick.height ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff
        }
        ColumnLayout {
            id: body
            width: flick.width
            spacing: 12
        }
    }

    enter: Transition {
        ParallelAnimation {
            NumberAnimation { property: "scale"; from: 0; to: 1; duration: 500; easing.type: Easing.BezierSpline; easing.bezierCurve: [0.18, 1.0, 0.04, 1.0, 1, 1] }
            NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 500; easing.type: Easing.BezierSpline; easing.bezierCurve: [0.18, 1.0, 0.04, 1.0, 1, 1] }
        }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; to: 0; duration: 150 }
    }
}
