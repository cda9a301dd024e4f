import QtQuick
import QtQuick.Layouts
import Velmora.Core

// A white card whose children are centred in a column (or a row with `direction` Qt.Horizontal).
// The first time it is shown it grows from nothing to full size about its centre over 1 s.
Rectangle {
    id: root
    property real padding: 24
    property real cornerRadius: 16
    property int direction: Qt.Vertical
    property color borderColor: "transparent"
    property real borderWidth: 0
    property real spacing: 16
    default property alias content: grid.data

    color: Theme.white
    radius: cornerRadius
    border.color: borderColor
    border.width: borderWidth
    implicitWidth: grid.implicitWidth + 2 * padding
    implicitHeight: grid.implicitHeight + 2 * padding

    GridLayout {
        id: grid
        anchors.fill: parent
        anchors.margins: root.padding
        flow: root.direction === Qt.Vertical ? GridLayout.LeftToRight : GridLayout.TopToBottom
        columns: root.direction === Qt.Vertical ? 1 : -1
        rows: root.direction === Qt.Vertical ? -1 : 1
        columnSpacing: root.spacing
        rowSpacing: root.spacing
        // Children that name no alignment of their own are centred across the column (or row).
        onChildrenChanged: {
            for (let i = 0; i < children.length; ++i) {
                const child = children[i]
                if (child.Layout.alignment === 0)
                    child.Layout.alignment = root.direction === Qt.Vertical ? Qt.AlignHCenter : Qt.AlignVCenter
            }
        }
    }

    NumberAnimation on scale {
        id: grow
        from: 0
        to: 1
        duration: 1000
        easing.type: Easing.InOutCirc
        running: false
    }
    Component.onCompleted: grow.start()
}
