import QtQuick

// What every tappable element shares: a tap with the mouse, Space or Enter when focused, and
// a focus ring while the keyboard is on it.
Item {
    id: root
    signal tapped()
    property bool interactive: true
    property real focusRingRadius: 0
    readonly property bool hovered: mouse.containsMouse
    readonly property bool pressed: mouse.pressed

    activeFocusOnTab: interactive
    Accessible.role: Accessible.Button
    Accessible.onPressAction: if (interactive) root.tapped()

    Keys.onPressed: (event) => {
        if (!root.interactive || event.isAutoRepeat)
            return
        if (event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            event.accepted = true
            root.tapped()
        }
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        enabled: root.interactive
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.tapped()
    }

    FocusRing {
        target: root
        targetRadius: root.focusRingRadius
    }
}
