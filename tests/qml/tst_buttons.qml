import QtQuick
import QtTest
import Velmora
import Velmora.Core

TestCase {
    id: testCase
    name: "Buttons"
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
        id: buttonComponent
        CustomMaterialButton { label: "Submit"; horizontalPadding: 24; spinnerSize: 20 }
    }
    SignalSpy { id: tapSpy; signalName: "tapped" }

    function test_loadingButtonStillReacts() {
        const button = createTemporaryObject(buttonComponent, testCase)
        const idleWidth = button.implicitWidth
        button.loading = true
        // The spinner takes the label's place and the side padding grows by 20.
        compare(button.implicitWidth, 20 + 2 * (24 + 20))
        verify(idleWidth !== button.implicitWidth)

        tapSpy.clear()
        tapSpy.target = button
        mouseClick(button)
        compare(tapSpy.count, 1)
        button.forceActiveFocus()
        keyClick(Qt.Key_Space)
        keyClick(Qt.Key_Return)
        compare(tapSpy.count, 3)
    }

    Component {
        id: headerComponent
        CommonHeader { width: 400; title: "Contact Us" }
    }

    function test_headerBackClosesTheCurrentRoute() {
        AppRouter.push(Route.Splash)
        const depth = AppRouter.depth
        const header = createTemporaryObject(headerComponent, testCase)
        mouseClick(findChild(header, "backButton"))
        compare(AppRouter.depth, depth - 1)
    }

    Component {
        id: selectionComponent
        CustomRadioSelection {
            width: 300
            model: ListModel {
                ListElement { optionId: "cbse"; icon: ""; checkColor: "#FF0077FF"; name: "CBSE"; borderColor: "#FF0077FF" }
                ListElement { optionId: "hindi"; icon: "assets/images/png/hindi_char.png"; checkColor: "#FB9E36"; name: "हिन्दी"; borderColor: "#FB9E36" }
            }
            selectedIds: ["hindi"]
        }
    }
    SignalSpy { id: selectSpy; signalName: "optionSelected" }

    function test_radioSelectionReportsTheTappedOption() {
        const selection = createTemporaryObject(selectionComponent, testCase)
        const rows = Array.from(selection.children).filter(c => c.optionId !== undefined)
        compare(rows.map(r => r.selected), [false, true])
        selectSpy.clear()
        selectSpy.target = selection
        mouseClick(rows[0])
        compare(selectSpy.count, 1)
        compare(selectSpy.signalArguments[0][0], "cbse")
        rows[1].forceActiveFocus()
        keyClick(Qt.Key_Enter)
        compare(selectSpy.signalArguments[1][0], "hindi")
    }
}
