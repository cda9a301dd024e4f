pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora
import Velmora.Core

// The STEM page (route Stem, argument `extraContent`), opened from a tile of an extra strip: the
// sidebar with the strip tile's header and the chapters, and on the right the embedded player over
// the items of the picked chapter; an extra category with sub-categories shows them as tabs first.
// Driven by StemCubit. Taps on the single list wait 300 ms (a second tap replaces the first);
// taps on the tab page act at once and scroll the page back to its top.
Page {
    id: screen
    property int routeKey: 0
    property var routeArgs: ({})
    readonly property color accent: StemCubit.color

    objectName: "StemScreen"
    background: Rectangle { color: Theme.pageTint }

    focus: true

    Component.onCompleted: {
        StemCubit.openPage(routeArgs.extraContent)
        forceActiveFocus()
    }
    // Back on top (a reader or the audio player closed over it): the keys come here again.
    StackView.onActivated: forceActiveFocus()
    // Escape leaves as the back button does. The page closes itself (its player, the time
    // watched) once its route is gone, whatever removed it.
    Keys.onEscapePressed: (event) => {
        event.accepted = true
        screen.close()
    }

    function close() {
        AppRouter.pop()
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        BrowseSidebar {
            objectName: "stemSidebar"
            Layout.fillHeight: true
            Layout.preferredWidth: Math.max(260, screen.width * 0.22)
            view: StemCubit.view
            title: StemCubit.title
            titleLines: 1
            countLine: StemCubit.countLine
            picture: StemCubit.icon
            accent: screen.accent
            emptyText: Texts.stemEmpty
            onBackRequested: screen.close()
            onChapterPicked: (row) => StemCubit.selectChapter(row)
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 48
                visible: StemCubit.tabbed
                color: Theme.white
                ListView {
                    id: tabRow
                    objectName: "stemTabs"
                    anchors.fill: parent
                    orientation: ListView.Horizontal
                    model: StemCubit.view.categories
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    delegate: CustomTab {
                        required property int index
                        required property string categoryId
                        objectName: "tab_" + categoryId
                        color: screen.accent
                        selected: index === StemCubit.view.selectedTab
                        onTapped: StemCubit.selectTab(index)
                    }
                }
            }

            CategoryPage {
                Layout.fillWidth: true
                Layout.fillHeight: true
                view: StemCubit.view
                accent: screen.accent
                showAutoplay: StemCubit.showAutoplay
                scrollOnTap: StemCubit.tabbed
                retryable: true
                failedText: Texts.stemLoadFailed
                emptyText: StemCubit.sayWhenEmpty ? Texts.stemEmpty : ""
                noneText: Texts.stemEmpty
                onCloseRequested: StemCubit.closePlayer()
                onRetryRequested: StemCubit.tryAgain()
                onTileTapped: (row) => StemCubit.tabbed ? StemCubit.tapTabTile(row) : StemCubit.tapListTile(row)
            }
        }
    }
}
