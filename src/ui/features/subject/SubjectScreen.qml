pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora
import Velmora.Core

// The subject page (route Subject, argument `subject`): the sidebar with the subject's header and
// chapters, and on the right the category tabs over the category page (the embedded player and
// the content tiles of the picked chapter). Driven by SubjectCubit; a tile plays its video in the
// shared player or opens the item's screen, and the page then scrolls back to its top.
Page {
    id: screen
    property int routeKey: 0
    property var routeArgs: ({})
    readonly property color accent: SubjectCubit.subjectColor

    objectName: "SubjectScreen"
    background: Rectangle { color: Theme.pageTint }

    focus: true

    Component.onCompleted: {
        SubjectCubit.openPage(routeArgs.subject)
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
            objectName: "subjectSidebar"
            Layout.fillHeight: true
            Layout.preferredWidth: Math.max(260, screen.width * 0.22)
            view: SubjectCubit.view
            title: SubjectCubit.subjectName
            countLine: SubjectCubit.chapterCountLine
            picture: SubjectCubit.subjectIcon
            accent: screen.accent
            onBackRequested: screen.close()
            onChapterPicked: (row) => SubjectCubit.selectChapter(row)
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 48
                color: Theme.white
                ListView {
                    id: tabRow
                    objectName: "categoryTabs"
                    anchors.fill: parent
                    orientation: ListView.Horizontal
                    model: SubjectCubit.view.categories
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    delegate: CustomTab {
                        required property int index
                        required property string categoryId
                        objectName: "tab_" + categoryId
                        color: screen.accent
                        selected: index === SubjectCubit.view.selectedTab
                        onTapped: SubjectCubit.selectTab(index)
                    }
                }
            }

            CategoryPage {
                id: categoryPage
                Layout.fillWidth: true
                Layout.fillHeight: true
                view: SubjectCubit.view
                accent: screen.accent
                showAutoplay: SubjectCubit.showAutoplay
                noneText: Texts.subjectEmpty
                onCloseRequested: SubjectCubit.closePlayer()
                onTileTapped: (row) => SubjectCubit.tapTile(row)
            }
        }
    }
}
