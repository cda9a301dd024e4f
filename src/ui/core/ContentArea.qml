pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora
import Velmora.Core

// The content area of the subject and STEM pages: the tiles of `view` in wrapping rows, or,
// instead, a progress indicator, the error message (with a "Try Again" button when `retryable`),
// the "not available" message, `emptyText` for an empty list, or `noneText` when the page has
// nothing to list at all. A tile is marked while its item is the one in the player.
Item {
    id: root
    required property BrowseView view
    property color accent: Theme.primary
    property string failedText: Texts.unexpectedContentError + Texts.supportNumber
    property bool retryable: false
    property string emptyText
    property string noneText
    signal tileTapped(int row)
    signal retryRequested()

    readonly property bool saysEmpty: view.contentMode === BrowseView.ContentEmpty && emptyText !== ""
    readonly property bool saysNone: view.contentMode === BrowseView.ContentNone

    implicitHeight: {
        switch (view.contentMode) {
        case BrowseView.ContentTiles: return tiles.implicitHeight
        case BrowseView.ContentLoading: return 160
        case BrowseView.ContentEmpty: return saysEmpty ? message.implicitHeight + 32 : 0
        default: return message.implicitHeight + 32
        }
    }

    Spinner {
        objectName: "contentLoading"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 48
        visible: root.view.contentMode === BrowseView.ContentLoading
        color: root.accent
        size: 40
    }

    ColumnLayout {
        id: message
        objectName: "contentMessage"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 16
        width: Math.min(parent.width, 640)
        visible: root.view.contentMode === BrowseView.ContentFailed || root.view.contentMode === BrowseView.ContentNotAvailable
                 || root.saysEmpty || root.saysNone
        spacing: 12
        AnimatedIllustration {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 220
            Layout.preferredHeight: 180
            asset: root.view.contentMode === BrowseView.ContentFailed ? "assets/animations/error2.json" : "assets/animations/search_404.json"
        }
        Text {
            objectName: "contentMessageText"
            Layout.fillWidth: true
            text: root.saysEmpty ? root.emptyText
                : root.saysNone ? root.noneText
                : root.view.contentMode === BrowseView.ContentFailed ? root.failedText
                : Texts.contentNotAvailable
            color: Theme.greyText
            font.pixelSize: 15
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }
        CustomMaterialButton {
            objectName: "contentRetry"
            Layout.alignment: Qt.AlignHCenter
            visible: root.retryable && root.view.contentMode === BrowseView.ContentFailed
            label: Texts.tryAgain
            onTapped: root.retryRequested()
        }
    }

    Flow {
        id: tiles
        objectName: "contentTiles"
        width: parent.width
        visible: root.view.contentMode === BrowseView.ContentTiles
        spacing: 14
        Repeater {
            model: root.view.tiles
            delegate: ContentTile {
                required property int index
                objectName: "contentTile_" + index
                width: Math.min(400, tiles.width)
                highlight: root.accent
                onTapped: root.tileTapped(index)
            }
        }
    }
}
