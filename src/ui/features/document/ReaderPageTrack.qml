pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Pdf
import Velmora
import Velmora.Core

// The column of page thumbnails at the reader's left, following DocumentCubit: a spinner while
// the document loads, nothing when it failed, one entry per page once loaded (the page drawn into
// a 300-unit box, "Page n" under it). Choosing an entry asks the reader to show that page.
Rectangle {
    id: root
    required property PdfDocument document
    signal pageChosen(int page)

    color: Theme.pageGrey
    implicitWidth: 220

    Spinner {
        anchors.centerIn: parent
        visible: DocumentCubit.status === DocumentCubit.Initial || DocumentCubit.status === DocumentCubit.Loading
        size: 32
        color: Theme.primary
    }

    ListView {
        id: pages
        objectName: "pageTrack"
        anchors.fill: parent
        anchors.margins: 12
        clip: true
        spacing: 12
        visible: DocumentCubit.status === DocumentCubit.Loaded
        model: visible && root.document.status === PdfDocument.Ready ? root.document.pageCount : 0
        ScrollBar.vertical: ScrollBar {}
        delegate: Tappable {
            id: entry
            required property int index
            objectName: "pageThumb_" + (index + 1)
            width: pages.width
            height: 300 + label.height + 8
            focusRingRadius: 4
            Accessible.name: label.text
            onTapped: root.pageChosen(index + 1)
            Rectangle {
                id: box
                width: parent.width
                height: 300
                color: Theme.white
                border.width: DocumentGlobals.currentPage === entry.index + 1 ? 2 : 1
                border.color: DocumentGlobals.currentPage === entry.index + 1 ? Theme.primary : Theme.borderGrey
                PdfPageImage {
                    anchors.fill: parent
                    anchors.margins: 4
                    document: root.document
                    currentFrame: entry.index
                    sourceSize.height: 300
                    fillMode: Image.PreserveAspectFit
                    asynchronous: true
                }
            }
            Text {
                id: label
                anchors.top: box.bottom
                anchors.topMargin: 4
                anchors.horizontalCenter: parent.horizontalCenter
                text: Texts.page + " " + (entry.index + 1)
                color: Theme.darkText
                font.pixelSize: 14
            }
        }
    }
}
