import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora.Core

// A labelled, outlined text field. Characters outside `allowedCharacters` are dropped as they
// are typed or pasted, and input beyond `maximumLength` is refused; no counter is shown.
// `checkMessage` is what the form's check says of the current text ("" when it is fine; a form
// binds it to its check); `validate()` shows it under the field, as a form does when it is
// submitted.
ColumnLayout {
    id: root
    property string label
    property bool required: false
    property string hint
    // What assistive technology reads for the field: its label, else its hint. A wrapper that
    // draws the label itself names the field here.
    property string accessibleName: label !== "" ? label : hint
    property int labelAlignment: Qt.AlignLeft
    property alias textFont: field.font
    property alias text: field.text
    property alias field: field
    property int maximumLength: 32767
    property bool filled: false
    property color fillColor: Theme.white
    property color hintColor: Theme.hintText
    property color enabledBorderColor: Theme.lightGrey
    property color focusedBorderColor: Theme.blue
    // One character's pattern: a RegExp, or its text ("[0-9]").
    property var allowedCharacters: null
    property real minimumHeight: 0
    property string checkMessage
    property int inputMethodHints: Qt.ImhNone
    property string errorText

    signal accepted()

    function validate() {
        errorText = checkMessage
        return errorText === ""
    }

    spacing: 8

    RowLayout {
        visible: root.label !== ""
        Layout.alignment: root.labelAlignment
        spacing: 2
        Text {
            text: root.label
            color: Theme.darkText
            font.pixelSize: 16
        }
        Text {
            visible: root.required
            text: "*"
            color: Theme.requiredMark
            font.pixelSize: 16
        }
    }

    TextField {
        id: field
        Layout.fillWidth: true
        Layout.minimumHeight: root.minimumHeight
        enabled: root.enabled
        padding: 18
        placeholderText: root.hint
        placeholderTextColor: root.hintColor
        Accessible.name: root.accessibleName
        color: Theme.darkText
        font.pixelSize: 16
        inputMethodHints: root.inputMethodHints
        selectByMouse: true
        background: Rectangle {
            radius: 6
            color: root.filled ? root.fillColor : "transparent"
            border.width: field.activeFocus ? 2 : 1
            border.color: field.activeFocus ? root.focusedBorderColor : root.enabledBorderColor
        }

        // The text before the user's edit. Qt reports the edit before or after the text change
        // depending on the kind of edit, so both the last and the one before are kept.
        property string previousText: ""
        property string currentText: ""
        onTextChanged: {
            previousText = currentText
            currentText = text
        }
        onTextEdited: root.applyFilters()
        onAccepted: root.accepted()
    }

    Text {
        Layout.fillWidth: true
        visible: root.errorText !== ""
        text: root.errorText
        color: Theme.error
        font.pixelSize: 13
        wrapMode: Text.Wrap
    }

    // Runs after every edit by the user: drops refused characters, then refuses the edit when
    // the field was already full, or cuts a longer paste to the limit.
    function applyFilters() {
        let text = field.text
        let cursor = field.cursorPosition
        if (allowedCharacters) {
            const one = allowedCharacters instanceof RegExp ? allowedCharacters : new RegExp(allowedCharacters)
            let kept = ""
            let offset = 0
            for (const c of Array.from(text)) {
                const match = c.match(one)
                if (match && match[0] === c)
                    kept += c
                else if (offset < field.cursorPosition)
                    cursor -= c.length
                offset += c.length
            }
            text = kept
        }
        const characters = Array.from(text)
        if (characters.length > maximumLength) {
            const before = field.currentText !== field.text ? field.currentText : field.previousText
            if (Array.from(before).length >= maximumLength) {
                cursor = Math.max(0, field.cursorPosition - (field.text.length - before.length))
                text = before
            } else {
                text = characters.slice(0, maximumLength).join("")
            }
        }
        if (text !== field.text) {
            field.text = text
            field.cursorPosition = Math.min(Math.max(cursor, 0), text.length)
        }
    }
}
