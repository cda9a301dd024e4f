pragma ComponentBehavior: Bound
import QtQuick
import Velmora.Core

// The marks under a carousel: a grey dot per slide and, for the current one, a bar that fills
// left to right over `slideDuration` ms, starting again whenever the current index changes.
// A count of 0 shows nothing.
Row {
    id: root
    property int currentIndex: 0
    property int count: 0
    property int slideDuration: 5000
    property real fill: 0

    spacing: 10
    leftPadding: count > 0 ? 5 : 0
    rightPadding: count > 0 ? 5 : 0
    visible: count > 0

    onCurrentIndexChanged: filling.restart()
    Component.onCompleted: filling.start()

    NumberAnimation {
        id: filling
        target: root
        property: "fill"
        from: 0
        to: 1
        duration: root.slideDuration
    }

    Repeater {
        model: Math.max(0, root.count)
        delegate: Rectangle {
            required property int index
            readonly property bool current: index === root.currentIndex
            width: current ? 50 : 6
            height: 6
            radius: current ? 4 : 3
            color: Theme.slideTrack
            Rectangle {
                visible: parent.current
                width: parent.width * root.fill
                height: parent.height
                radius: 4
                color: Theme.darkText
            }
        }
    }
}
