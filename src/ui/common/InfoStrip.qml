import QtQuick
import QtQuick.Layouts
import Velmora.Core

// A label above its value, the value at most 3 lines. An empty value shows `notAddedText`
// in blue (the screen binds it to the pupil's language).
ColumnLayout {
    id: root
    property string label
    property string value
    property string notAddedText
    readonly property bool valueMissing: value === ""

    spacing: 4

    Text {
        Layout.fillWidth: true
        text: root.label
        color: Theme.greyText
        font.pixelSize: 14
        elide: Text.ElideRight
    }
    Text {
        objectName: "value"
        Layout.fillWidth: true
        text: root.valueMissing ? root.notAddedText : root.value
        color: root.valueMissing ? Theme.blue : Theme.darkText
        font.pixelSize: 16
        font.weight: Font.Medium
        wrapMode: Text.Wrap
        maximumLineCount: 3
        elide: Text.ElideRight
    }
}
