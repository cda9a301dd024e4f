import QtQuick
import QtTest
import Velmora

TestCase {
    id: testCase
    name: "CustomProgressSlideIndicator"
    when: windowShown
    visible: true
    width: 400
    height: 100

    Component {
        id: indicatorComponent
        CustomProgressSlideIndicator {}
    }

    function marks(indicator) {
        const list = []
        for (let i = 0; i < indicator.children.length; ++i)
            if (indicator.children[i].height === 6)
                list.push(indicator.children[i])
        return list
    }

    function test_countZeroShowsNothing() {
        const indicator = createTemporaryObject(indicatorComponent, testCase, { count: 0 })
        verify(!indicator.visible)
        compare(indicator.implicitWidth, 0)
        compare(marks(indicator).length, 0)
    }

    function test_barOnCurrentSlideRestartsOnChange() {
        const indicator = createTemporaryObject(indicatorComponent, testCase, { count: 3, currentIndex: 1, slideDuration: 400 })
        const shown = marks(indicator)
        compare(shown.length, 3)
        compare(shown.map(m => m.width), [6, 50, 6])
        // Dots and the bar sit 10 apart, with 5 more at both ends.
        compare(indicator.implicitWidth, 5 + 6 + 10 + 50 + 10 + 6 + 5)
        tryVerify(() => indicator.fill > 0.5)

        indicator.currentIndex = 2
        verify(indicator.fill < 0.1)
        compare(marks(indicator).map(m => m.width), [6, 6, 50])
        tryCompare(indicator, "fill", 1)
    }
}
