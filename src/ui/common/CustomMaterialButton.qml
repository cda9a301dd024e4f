import QtQuick
import Velmora.Core

// A rounded button with its label centred. While `loading` it shows a small spinner instead of
// the label and its horizontal padding grows by 20; taps still reach `tapped`.
Tappable {
    id: root
    property string label
    property bool loading: false
    property real horizontalPadding: 24
    property real verticalPadding: 12
    property color backgroundColor: Theme.blue
    property real margin: 0
    property real labelSize: 16
    property color labelColor: Theme.white
    property color borderColor: "transparent"
    property real spinnerSize: 20
    property color spinnerColor: Theme.white
    property int labelWeight: Font.Medium
    property real cornerRadius: 8

    readonly property real effectiveHorizontalPadding: horizontalPadding + (loading ? 20 : 0)
    readonly property real contentWidth: loading ? spinner.width : text.implicitWidth
    readonly property real contentHeight: Math.max(text.implicitHeight, loading ? spinner.height : 0)

    implicitWidth: contentWidth + 2 * effectiveHorizontalPadding + 2 * margin
    implicitHeight: contentHeight + 2 * verticalPadding + 2 * margin
    focusRingRadius: cornerRadius
    Accessible.name: label

    Rectangle {
        id: body
        anchors.fill: parent
        anchors.margins: root.margin
        radius: root.cornerRadius
        color: root.pressed ? Qt.darker(root.backgroundColor, 1.1) : root.backgroundColor
        border.width: 1
        border.color: root.borderColor
    }

    Text {
        id: text
        anchors.centerIn: body
        visible: !root.loading
        text: root.label
        color: root.labelColor
        font.pixelSize: root.labelSize
        font.weight: root.labelWeight
    }

    Spinner {
        id: spinner
        anchors.centerIn: body
        visible: root.loading
        size: root.spinnerSize
        color: root.spinnerColor
        strokeWidth: 2
    }
}
