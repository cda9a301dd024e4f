import QtQuick
import QtQuick.Layouts
import QtQuick.Pdf
import Velmora
import Velmora.Core

// The reading area, following DocumentCubit: a spinner (with the download's share once the
// server names a size) while loading; the failure's text when failed, under the error animation
// when the file came but is no document; the document on a light blue ground above the
// ReaderActionStrip once loaded. When the viewer is ready it tells DocumentGlobals the page count,
// shows the page where the pupil left it (else page 1) at zoom 1, and reports every page it moves to.
Item {
    id: root
    required property PdfDocument document
    readonly property bool ready: DocumentCubit.status === DocumentCubit.Loaded && document.status === PdfDocument.Ready

    // Shows a page (1-based) with its top at the top of the view.
    function goToPage(page: int) {
        if (!DocumentGlobals.viewerReady || page < 1 || page > document.pageCount)
            return
        view.goToLocation(page - 1, Qt.point(0, 0), view.renderScale)
    }
    function zoomIn() { if (DocumentGlobals.viewerReady) view.renderScale = Math.min(view.renderScale * Math.SQRT2, 10) }
    function zoomOut() { if (DocumentGlobals.viewerReady) view.renderScale = Math.max(view.renderScale / Math.SQRT2, 0.1) }

    onReadyChanged: {
        if (!ready)
            return
        view.renderScale = 1
        // The page where this pupil left the book (the first one for a book not opened before).
        view.goToPage(DocumentCubit.startPage - 1)
        DocumentGlobals.viewerIsReady(document.pageCount)
        DocumentGlobals.setCurrentPage(view.currentPage + 1)
    }

    Column {
        anchors.centerIn: parent
        spacing: 12
        visible: DocumentCubit.status === DocumentCubit.Initial || DocumentCubit.status === DocumentCubit.Loading
        Spinner {
            anchors.horizontalCenter: parent.horizontalCenter
            size: 48
            strokeWidth: 4
            color: Theme.primary
        }
        Text {
            objectName: "downloadProgress"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: DocumentCubit.progress >= 0
            text: Math.round(DocumentCubit.progress * 100) + " %"
            color: Theme.darkText
            font.pixelSize: 16
        }
    }

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 520)
        spacing: 12
        visible: DocumentCubit.status === DocumentCubit.Failed || (DocumentCubit.status === DocumentCubit.Loaded && root.document.status === PdfDocument.Error)
        AnimatedIllustration {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 200
            Layout.preferredHeight: 160
            visible: DocumentCubit.unreadable || root.document.status === PdfDocument.Error
            asset: "assets/animations/error2.json"
        }
        Text {
            objectName: "readerMessage"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: DocumentCubit.status === DocumentCubit.Failed ? DocumentCubit.message : "Unable to Load/Parse Document"
            color: Theme.darkText
            font.pixelSize: 18
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        visible: DocumentCubit.status === DocumentCubit.Loaded && root.document.status !== PdfDocument.Error
        Rectangle {
            Layout.fillWidth: true
            Layout.fillHeight: true
            color: Theme.paleBlue
            clip: true
            PdfMultiPageView {
                id: view
                objectName: "pdfView"
                anchors.fill: parent
                document: root.document
                onCurrentPageChanged: if (DocumentGlobals.viewerReady) DocumentGlobals.setCurrentPage(currentPage + 1)
            }
            // The page shown, beside the scroll bar.
            Rectangle {
                anchors.right: parent.right
                anchors.rightMargin: 18
                anchors.top: parent.top
                anchors.topMargin: 12
                visible: DocumentGlobals.viewerReady
                width: pageBadge.implicitWidth + 16
                height: 28
                radius: 14
                color: Theme.withAlpha(Theme.darkText, 180)
                Text {
                    id: pageBadge
                    anchors.centerIn: parent
                    text: DocumentGlobals.currentPage
                    color: Theme.white
                    font.pixelSize: 14
                }
            }
        }
        ReaderActionStrip {
            Layout.fillWidth: true
            onZoomIn: root.zoomIn()
            onZoomOut: root.zoomOut()
            onGoToPage: (page) => root.goToPage(page)
        }
    }
}
