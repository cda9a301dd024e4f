import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Pdf
import Velmora
import Velmora.Core

// The document reader: ReaderHeader, then the ReaderPageTrack beside the Reader. Driven by
// DocumentCubit (opened with the route's content, subject and category; closed when the screen
// goes, which records the use) and DocumentGlobals. Keys: arrows and Page Up/Down turn pages,
// + and − zoom, Escape leaves.
Page {
    id: screen
    property int routeKey: 0
    property var routeArgs: ({})
    objectName: "DocReadScreen"
    focus: true

    Component.onCompleted: {
        DocumentCubit.open(routeArgs)
        forceActiveFocus()
    }
    Component.onDestruction: DocumentCubit.close()

    Keys.onPressed: (event) => {
        switch (event.key) {
        case Qt.Key_Up: case Qt.Key_Left: case Qt.Key_PageUp:
            reader.goToPage(DocumentGlobals.previousPage()); break
        case Qt.Key_Down: case Qt.Key_Right: case Qt.Key_PageDown:
            reader.goToPage(DocumentGlobals.nextPage()); break
        case Qt.Key_Plus: case Qt.Key_Equal:
            reader.zoomIn(); break
        case Qt.Key_Minus:
            reader.zoomOut(); break
        case Qt.Key_Escape:
            AppRouter.pop(); break
        default:
            return
        }
        event.accepted = true
    }

    PdfDocument {
        id: pdf
        source: DocumentCubit.source
    }

    header: ReaderHeader {
        title: DocumentCubit.title
    }

    background: Rectangle { color: Theme.white }

    RowLayout {
        anchors.fill: parent
        spacing: 0
        ReaderPageTrack {
            Layout.fillHeight: true
            Layout.preferredWidth: 220
            document: pdf
            onPageChosen: (page) => reader.goToPage(page)
        }
        Reader {
            id: reader
            Layout.fillWidth: true
            Layout.fillHeight: true
            document: pdf
        }
    }
}
