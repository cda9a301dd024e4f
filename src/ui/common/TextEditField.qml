import QtQuick
import QtQuick.Layouts
import Velmora
import Velmora.Core

// The labelled input of the online details screen and the profile editor. Vertical layout: the
// label sits inside the field's outline (field at most 60 high). Horizontal layout: the label,
// 90 wide, stands left of the field (at most 100 high), and `below` may hold an element under
// the field. A red "*" follows a required label. Outline light grey, blue while focused; no
// length counter. Filters (`allowedCharacters`, `maximumLength`) and the form's check
// (`checkMessage`, shown by validate()) are those of TextFieldWidget.
RowLayout {
    id: root
    property string label
    property int labelSize: 14
    property color labelColor: Theme.greyText
    property bool required: false
    property bool editable: true
    property bool filled: false
    property color fillColor: Theme.surfaceVariant
    property bool horizontal: false
    property alias text: input.text
    property alias input: input
    property alias field: input.field
    property alias hint: input.hint
    property var allowedCharacters: null
    property int maximumLength: 32767
    property string checkMessage
    property string errorText
    default property alias below: belowHolder.data

    function validate(): bool {
        const ok = input.validate()
        errorText = input.errorText
        return ok
    }

    spacing: 12
    Layout.fillWidth: true

    component LabelText: Row {
        id: labelRow
        property string text
        property bool required
        property color color
        property int size
        spacing: 2
        Text {
            text: labelRow.text
            color: labelRow.color
            font.pixelSize: labelRow.size
        }
        Text {
            visible: labelRow.required
            text: "*"
            color: Theme.requiredMark
            font.pixelSize: labelRow.size
        }
    }

    LabelText {
        text: root.label
        required: root.required
        color: root.labelColor
        size: root.labelSize
        visible: root.horizontal
        Layout.preferredWidth: 90
        Layout.maximumWidth: 90
        Layout.alignment: Qt.AlignTop
        Layout.topMargin: 16
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 4

        TextFieldWidget {
            id: input
            Layout.fillWidth: true
            Layout.maximumHeight: root.horizontal ? 100 : 60 + (errorText !== "" ? 24 : 0)
            enabled: root.editable
            accessibleName: root.label !== "" ? root.label : input.hint
            filled: root.filled || !root.editable
            fillColor: root.fillColor
            enabledBorderColor: Theme.lightGrey
            focusedBorderColor: Theme.blue
            allowedCharacters: root.allowedCharacters
            maximumLength: root.maximumLength
            checkMessage: root.checkMessage
            field.topPadding: root.horizontal ? 14 : 26
            field.bottomPadding: root.horizontal ? 14 : 8
            field.color: root.editable ? Theme.darkText : Theme.greyText
        }
        Item {
            id: belowHolder
            Layout.fillWidth: true
            implicitHeight: childrenRect.height
            visible: children.length > 0
        }
    }

    // In the vertical layout the label sits inside the outline, above the text.
    LabelText {
        text: root.label
        required: root.required
        color: root.labelColor
        size: root.labelSize
        parent: input.field
        visible: !root.horizontal
        x: 18
        y: 6
    }
}
