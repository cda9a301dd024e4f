import QtQuick
import Velmora.Core

// What every tappable element shares: a tap with the mouse, Space or Enter when focused, a
// focus ring while the keyboard is on it, and a name for screen readers: `accessibleName` when
// the screen gives one, else the texts the element shows (an icon's name for an icon alone).
Item {
    id: root
    signal tapped()
    property bool interactive: true
    property real focusRingRadius: 0
    property string accessibleName
    readonly property bool hovered: mouse.containsMouse
    readonly property bool pressed: mouse.pressed

    // The shown texts below `item`, in the order they are declared, joined by spaces.
    function shownText(item: Item): string {
        return root.shownTexts(item).join(" ")
    }
    function shownTexts(item: Item): var {
        let texts = []
        for (let i = 0; i < item.children.length; ++i) {
            const child = item.children[i]
            if (!child.visible)
                continue
            const text = child["text"]
            const font = child["font"]
            const isIcon = font !== undefined && font.family === Theme.iconFontFamily
            if (typeof text === "string" && text !== "")
                texts.push(isIcon ? text.replace(/_/g, " ") : text)
            else
                texts = texts.concat(root.shownTexts(child))
        }
        return texts
    }

    activeFocusOnTab: interactive
    Accessible.role: Accessible.Button
    Accessible.name: accessibleName !== "" ? accessibleName : shownText(root)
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
