import QtQuick
import QtTest
import Velmora

TestCase {
    id: testCase
    name: "TextFieldWidget"
    when: windowShown
    visible: true
    width: 400
    height: 300

    // Keys go to the active window only. Qt's harness gives activation a few seconds and then
    // runs the tests anyway, so on a busy machine the typing below could land nowhere; wait for
    // the window itself instead.
    function initTestCase() {
        tryVerify(() => testCase.Window.active, 60000, "the test window is active")
    }

    Component {
        id: fieldComponent
        TextFieldWidget { width: 300; label: "Your Name"; required: true }
    }

    function type(text) {
        for (const c of text)
            keyClick(c)
    }

    function test_filtersAndLimit_data() {
        return [
            { tag: "name drops hyphen and symbols", allowed: "[0-9a-zA-Z ]", max: 40, typed: "Ra-hul @K", expected: "Rahul K" },
            { tag: "roll number digits only", allowed: "[0-9]", max: 15, typed: "12a3 4", expected: "1234" },
            { tag: "host address stops at the limit", allowed: /[0-9.]/, max: 5, typed: "192.168", expected: "192.1" },
            { tag: "no filter keeps everything", allowed: null, max: 32767, typed: "a-b c!", expected: "a-b c!" },
        ]
    }

    function test_filtersAndLimit(data) {
        const widget = createTemporaryObject(fieldComponent, testCase, { allowedCharacters: data.allowed, maximumLength: data.max })
        widget.field.forceActiveFocus()
        type(data.typed)
        compare(widget.text, data.expected)
        compare(widget.field.cursorPosition, data.expected.length)
    }

    function test_fullFieldRefusesTypingInTheMiddle() {
        const widget = createTemporaryObject(fieldComponent, testCase, { allowedCharacters: "[0-9]", maximumLength: 4 })
        widget.field.forceActiveFocus()
        type("1234")
        widget.field.cursorPosition = 2
        type("9")
        compare(widget.text, "1234")
        compare(widget.field.cursorPosition, 2)
    }

    function test_checkMessageShowsUnderTheField() {
        const widget = createTemporaryObject(fieldComponent, testCase)
        widget.checkMessage = Qt.binding(() => widget.text.trim().length < 3 ? "Please Enter Valid Name" : "")
        widget.text = "Al"
        verify(!widget.validate())
        compare(widget.errorText, "Please Enter Valid Name")
        widget.text = "Ali"
        verify(widget.validate())
        compare(widget.errorText, "")
    }
}
