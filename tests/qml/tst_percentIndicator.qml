pragma ComponentBehavior: Bound

import QtQuick
import QtTest
import Velmora

TestCase {
    id: testCase
    name: "LinearPercentIndicator"
    when: windowShown
    visible: true
    width: 400
    height: 300
    property bool firstRowDestroyed: false

    Component {
        id: barComponent
        LinearPercentIndicator { width: 200 }
    }

    function test_range_data() {
        return [
            { tag: "1.0 accepted", percent: 1.0, error: "" },
            { tag: "0 accepted", percent: 0.0, error: "" },
            { tag: "1.01 refused", percent: 1.01, error: "Percent value must be a double between 0.0 and 1.0" },
            { tag: "below 0 refused", percent: -0.01, error: "Percent value must be a double between 0.0 and 1.0" },
        ]
    }

    function test_range(data) {
        const bar = createTemporaryObject(barComponent, testCase, { percent: data.percent })
        compare(bar.error, data.error)
        const line = findChild(bar, "progressLine")
        if (data.error !== "") {
            // A refused percent draws nothing at all: no track, no progress line.
            for (let i = 0; i < bar.children.length; ++i)
                verify(!bar.children[i].visible)
        } else {
            tryCompare(bar, "shownFraction", data.percent)
            compare(line.visible, data.percent > 0)
        }
    }

    function test_growsFromZeroThenFollowsChanges() {
        const bar = createTemporaryObject(barComponent, testCase, { percent: 0.5 })
        verify(bar.shownFraction < 0.5)
        tryCompare(bar, "shownFraction", 0.5)
        compare(findChild(bar, "progressLine").width, 100)
        bar.percent = 0.25
        verify(bar.shownFraction > 0.25)
        tryCompare(bar, "shownFraction", 0.25)
        // A later refused percent blanks the bar and keeps the last good one.
        bar.percent = 2
        compare(bar.error, "Percent value must be a double between 0.0 and 1.0")
        compare(bar.shownFraction, 0.25)
    }

    Component {
        id: listComponent
        ListView {
            width: 300
            height: 60
            model: 60
            cacheBuffer: 0
            currentIndex: -1 // the current row would be kept alive
            delegate: Item {
                id: rowItem
                width: 300
                height: 20
                required property int index
                property alias bar: rowBar
                property int row: -1
                Component.onCompleted: row = index
                Component.onDestruction: if (row === 0) testCase.firstRowDestroyed = true
                LinearPercentIndicator {
                    id: rowBar
                    width: 300
                    percent: (rowItem.index % 10 + 1) / 10
                    keepAliveKey: "scrollTest/" + rowItem.index
                }
            }
        }
    }

    function test_keepsItsValueWhenScrolledOutOfAList() {
        const list = createTemporaryObject(listComponent, testCase)
        // No reference to the first row is kept: the list must be free to destroy it.
        tryVerify(() => list.itemAtIndex(0).bar.shownFraction === 0.1)
        gc()

        firstRowDestroyed = false
        list.positionViewAtEnd()
        tryVerify(() => firstRowDestroyed, 30000, "row 0 was destroyed after scrolling away")

        list.positionViewAtBeginning()
        const rebuilt = list.itemAtIndex(0)
        verify(rebuilt !== null)
        // The rebuilt row shows its value at once; it does not grow from zero again.
        compare(rebuilt.bar.shownFraction, 0.1)
    }
}
