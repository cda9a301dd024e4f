pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora
import Velmora.Core

// The left side of the subject and STEM pages: a header (back button, title in the subject's
// colour, a count line, the picture at the right) over the chapter list of `view`, or, instead of
// it, a progress indicator, the chapter error or the page's empty text.
Rectangle {
    id: root
    required property BrowseView view
    property string title
    property int titleLines: 2
    property string countLine
    property string picture
    property color accent: Theme.primary
    property string emptyText: Texts.noChapter
    signal backRequested()
    signal chapterPicked(int row)

    readonly property bool webPicture: picture.indexOf("http") >= 0
    color: Theme.white
    implicitWidth: 300

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 12

        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            CircularIconButton {
                objectName: "pageBack"
                icon: "arrow_back"
                color: root.accent
                iconSize: 20
                padding: 6
                Accessible.name: "Back"
                onTapped: root.backRequested()
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Text {
                    objectName: "sidebarTitle"
                    Layout.fillWidth: true
                    text: root.title
                    color: root.accent
                    font.pixelSize: 18
                    font.weight: Font.DemiBold
                    wrapMode: Text.Wrap
                    maximumLineCount: root.titleLines
                    elide: Text.ElideRight
                }
                Text {
                    objectName: "sidebarCount"
                    text: root.countLine
                    color: Theme.greyText
                    font.pixelSize: 13
                }
            }
            Item {
                Layout.preferredWidth: 56
                Layout.preferredHeight: 56
                LoadingImage {
                    anchors.fill: parent
                    visible: root.picture !== ""
                    sourceKind: root.webPicture ? "network" : "file"
                    source: root.picture
                }
                Rectangle {
                    anchors.fill: parent
                    visible: root.picture === ""
                    radius: 8
                    color: Theme.lightGrey
                }
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: Theme.borderGrey
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Spinner {
                objectName: "chaptersLoading"
                anchors.centerIn: parent
                visible: root.view.sidebarMode === BrowseView.SidebarLoading
                color: root.accent
                size: 32
            }
            Text {
                objectName: "sidebarMessage"
                anchors.centerIn: parent
                width: parent.width
                visible: root.view.sidebarMode === BrowseView.SidebarFailed || root.view.sidebarMode === BrowseView.SidebarNoChapters
                text: root.view.sidebarMode === BrowseView.SidebarFailed ? Texts.chapterError : root.emptyText
                color: Theme.greyText
                font.pixelSize: 15
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
            }
            ListView {
                id: chapterList
                objectName: "chapterList"
                anchors.fill: parent
                visible: root.view.sidebarMode === BrowseView.SidebarChapters
                clip: true
                spacing: 4
                model: root.view.chapters
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {}
                delegate: ChapterTile {
                    required property int index
                    objectName: "chapter_" + index
                    width: chapterList.width
                    color: root.accent
                    picked: name === root.view.sidebarChapterName
                    onTapped: root.chapterPicked(index)
                }
            }
        }
    }
}
