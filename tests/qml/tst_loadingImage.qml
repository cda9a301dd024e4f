import QtQuick
import QtTest
import Velmora
import VelmoraTest

TestCase {
    id: testCase
    name: "LoadingImage"
    when: windowShown
    visible: true
    width: 400
    height: 300

    Component {
        id: imageComponent
        LoadingImage { width: 120; height: 80; errorImage: "assets/images/svgs/404.svg" }
    }

    function test_kinds_data() {
        return [
            { tag: "file missing: grey box, never the error image", kind: "file", source: "/nowhere/velmora/missing.png", mode: "missingFile" },
            { tag: "unknown kind: grey box", kind: "drive", source: "assets/images/png/errorcat.png", mode: "box" },
            { tag: "svg in the query", kind: "network", source: TestServer.url + "/render?format=svg", mode: "svg" },
            { tag: "svg as the extension", kind: "network", source: TestServer.url + "/files/logo.svg", mode: "svg" },
            { tag: "svg inside a folder name", kind: "network", source: TestServer.url + "/svgstore/logo", mode: "svg" },
            { tag: "raster address", kind: "network", source: TestServer.url + "/pic.png", mode: "raster" },
            { tag: "asset", kind: "asset", source: "assets/images/png/errorcat.png", mode: "raster" },
            { tag: "svg asset", kind: "svgasset", source: "assets/images/svgs/404.svg", mode: "svgasset" },
        ]
    }

    function test_kinds(data) {
        const image = createTemporaryObject(imageComponent, testCase, { sourceKind: data.kind, source: data.source })
        compare(image.mode, data.mode)
        if (data.mode === "missingFile" || data.mode === "box") {
            const box = findChild(image, "greyBox")
            verify(box.visible)
            compare(box.radius, data.mode === "missingFile" ? 10 : 0)
            // Nothing is loaded, so nothing can fail: the error box cannot appear.
            compare(image.pictureStatus, Image.Null)
            verify(!image.errorShown)
            return
        }
        if (data.mode === "svgasset")
            return
        tryCompare(image, "pictureStatus", Image.Ready)
        verify(!image.placeholderShown)
        verify(!image.errorShown)
        if (data.mode === "svg") {
            // Drawn as a vector for the box, not scaled up from the SVG's own 10 by 10 pixels.
            compare(image.picture.sourceSize, Qt.size(120, 80))
            verify(image.picture.implicitHeight >= 80)
        }
    }

    function test_networkImageShimmersThenShowsAtOnceWhenKnown() {
        const address = TestServer.url + "/pic.png?first"
        const first = createTemporaryObject(imageComponent, testCase, { sourceKind: "network", source: address })
        verify(first.placeholderShown)
        tryCompare(first, "pictureStatus", Image.Ready)
        verify(!first.placeholderShown)

        const again = createTemporaryObject(imageComponent, testCase, { sourceKind: "network", source: address })
        verify(!again.placeholderShown)
    }

    function test_failedLoadShowsErrorBox() {
        const image = createTemporaryObject(imageComponent, testCase, { sourceKind: "network", source: TestServer.url + "/absent.png" })
        tryCompare(image, "errorShown", true)
        verify(!image.placeholderShown)
    }
}
