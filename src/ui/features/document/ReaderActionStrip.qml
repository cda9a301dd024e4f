import QtQuick
import QtQuick.Layouts
import Velmora
import Velmora.Core

// The strip under the page: "Page 03 of 12", zoom in and out, previous and next page. Each asks
// the reader; all do nothing until the viewer is ready (DocumentGlobals.viewerReady).
Rectangle {
    id: root
    signal zoomIn()
    signal zoomOut()
    signal goToPage(int page)

    color: Theme.white
    implicitHeight: 64

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 24
        anchors.rightMargin: 24
        spacing: 12

        Text {
            objectName: "pageText"
            Layout.fillWidth: true
            text: DocumentGlobals.pageText
            color: Theme.darkText
            font.pixelSize: 18
            font.weight: Font.Medium
        }
        CircularIconButton {
            objectName: "zoomInButton"
            icon: "zoom_in"
            Accessible.name: "Zoom in"
            onTapped: if (DocumentGlobals.viewerReady) root.zoomIn()
        }
        CircularIconButton {
            objectName: "zoomOutButton"
            icon: "zoom_out"
            Accessible.name: "Zoom out"
            onTapped: if (DocumentGlobals.viewerReady) root.zoomOut()
        }
        CircularIconButton {
            objectName: "previousPageButton"
            icon: "keyboard_arrow_up"
            Accessible.name: "Previous page"
            onTapped: if (DocumentGlobals.viewerReady) root.goToPage(DocumentGlobals.previousPage())
        }
        CircularIconButton {
            objectName: "nextPageButton"
            icon: "keyboard_arrow_down"
            Accessible.name: "Next page"
            onTapped: if (DocumentGlobals.viewerReady) root.goToPage(DocumentGlobals.nextPage())
        }
    }
}
