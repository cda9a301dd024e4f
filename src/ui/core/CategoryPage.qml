import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora
import Velmora.Core

// The page under a category tab (and the STEM lists): the embedded video player over the content
// area. After a tile tap the page scrolls back to its top (250 ms, ease in and out) unless
// `scrollOnTap` is off.
Flickable {
    id: root
    required property BrowseView view
    property color accent: Theme.primary
    property bool showAutoplay: true
    property bool scrollOnTap: true
    property bool retryable: false
    property string failedText: Texts.unexpectedContentError + Texts.supportNumber
    property string emptyText
    // What the content area says when the page has nothing to list (no categories or chapters).
    property string noneText
    signal closeRequested()
    signal tileTapped(int row)
    signal retryRequested()

    objectName: "categoryPage"
    contentWidth: width
    contentHeight: column.implicitHeight + 48
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    ScrollBar.vertical: ScrollBar {}

    NumberAnimation {
        id: toTop
        target: root
        property: "contentY"
        to: 0
        duration: 250
        easing.type: Easing.InOutQuad
    }

    ColumnLayout {
        id: column
        x: 24
        y: 24
        width: root.width - 48
        spacing: 20

        CustomVideoPlayer {
            Layout.fillWidth: true
            Layout.preferredHeight: implicitHeight
            showCloseButton: true
            showAutoplay: root.showAutoplay
            onCloseRequested: root.closeRequested()
        }
        ContentArea {
            Layout.fillWidth: true
            Layout.preferredHeight: implicitHeight
            view: root.view
            accent: root.accent
            retryable: root.retryable
            failedText: root.failedText
            emptyText: root.emptyText
            noneText: root.noneText
            onRetryRequested: root.retryRequested()
            onTileTapped: (row) => {
                root.tileTapped(row)
                if (root.scrollOnTap)
                    toTop.restart()
            }
        }
    }
}
