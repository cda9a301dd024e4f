pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora
import Velmora.Core

// The home screen of a signed-in pupil: the header bar with the choice chips, the items to
// continue and the topics to practise next, the pupil's subjects and the extra-content strips, and
// the side drawer. Opening it refreshes the shelves (and 3
// seconds later checks that the stored choices are still offered); until the refresh ends it shows
// the shelves of the last one. A failed refresh changes nothing on the screen.
Page {
    id: screen
    property int routeKey: 0
    property var routeArgs: ({})

    objectName: "DashboardScreen"
    background: Rectangle { color: Theme.surface }

    Component.onCompleted: {
        DashboardChoices.attach(routeKey)
        LearningShelvesCubit.clear()
        DashboardRefresh.refresh()
    }
    Component.onDestruction: DashboardChoices.detach(routeKey)

    header: DashboardHeader {
        objectName: "dashboardHeader"
        onMenuRequested: if (!drawer.opened) drawer.open()
        onChipTapped: (kind) => DashboardChoices.openFromChip(kind)
    }

    Flickable {
        id: body
        objectName: "dashboardBody"
        anchors.fill: parent
        contentWidth: width
        contentHeight: shelves.implicitHeight + 64
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: shelves
            y: 28
            width: body.width
            spacing: 36

            // What the pupil left unfinished and what to practise now, read from the pupil's
            // records once the screen has drawn (LearningShelvesCubit); hidden while empty.
            Shelf {
                id: continueShelf
                objectName: "continueShelf"
                Layout.fillWidth: true
                visible: LearningShelvesCubit.status === LearningShelvesCubit.Loaded && LearningShelvesCubit.continueItems.count > 0
                title: Texts.continueLearning
                model: LearningShelvesCubit.continueItems
                delegate: ContinueTile {
                    required property int index
                    objectName: "continueTile_" + index
                    onTapped: LearningShelvesCubit.openContinue(index)
                    onActiveFocusChanged: if (activeFocus) { continueShelf.reveal(this); screen.reveal(continueShelf) }
                }
            }

            Shelf {
                id: practiseShelf
                objectName: "practiseShelf"
                Layout.fillWidth: true
                visible: LearningShelvesCubit.status === LearningShelvesCubit.Loaded && LearningShelvesCubit.practiseTopics.count > 0
                title: Texts.practiseNext
                model: LearningShelvesCubit.practiseTopics
                delegate: PractiseTile {
                    required property int index
                    objectName: "practiseTile_" + index
                    onTapped: LearningShelvesCubit.openPractise(index)
                    onActiveFocusChanged: if (activeFocus) { practiseShelf.reveal(this); screen.reveal(practiseShelf) }
                }
            }

            Shelf {
                id: subjectShelf
                objectName: "subjectShelf"
                Layout.fillWidth: true
                visible: DashboardCubit.subjects.count > 0
                title: Texts.yourSubjects
                model: DashboardCubit.subjects
                delegate: SubjectTile {
                    required property int index
                    required property string subjectId
                    objectName: "subjectTile_" + subjectId
                    onTapped: DashboardCubit.openSubject(index)
                    onActiveFocusChanged: if (activeFocus) { subjectShelf.reveal(this); screen.reveal(subjectShelf) }
                }
            }

            Repeater {
                model: DashboardCubit.extraStrips
                Shelf {
                    id: extraShelf
                    required property int index
                    required property string stripTitle
                    required property var tiles
                    readonly property int stripIndex: index
                    objectName: "extraShelf_" + index
                    Layout.fillWidth: true
                    title: stripTitle
                    model: tiles
                    delegate: ExtraTile {
                        required property int index
                        required property string categoryId
                        required property string subjectId
                        objectName: "extraTile_" + categoryId + "_" + subjectId
                        onTapped: DashboardCubit.openExtra(extraShelf.stripIndex, index)
                        onActiveFocusChanged: if (activeFocus) { extraShelf.reveal(this); screen.reveal(extraShelf) }
                    }
                }
            }
        }
    }

    // Keeps a focused shelf inside the visible part of the body.
    function reveal(shelf: Item) {
        const top = shelf.y + shelves.y - 16
        const bottom = shelf.y + shelves.y + shelf.height + 16
        if (top < body.contentY)
            body.contentY = Math.max(0, top)
        else if (bottom > body.contentY + body.height)
            body.contentY = Math.min(body.contentHeight - body.height, bottom - body.height)
    }

    CustomDrawer {
        id: drawer
        routeKey: screen.routeKey
        onLogoutRequested: if (AppRouter.isShown(screen.routeKey)) logoutModal.open()
    }

    LogoutModal {
        id: logoutModal
    }

    SuccessModal {
        id: successModal
        routeKey: screen.routeKey
    }

    ChoiceDialogs {
        id: choices
    }

    // The shelves of the pupil's records are read after the first frame, so they never hold the
    // dashboard back, and again whenever the dashboard is on top anew (back from a lesson, a
    // book or a practice topic), so what was just left shows at once.
    property bool shelvesAsked: false
    Connections {
        target: screen.Window.window
        enabled: !screen.shelvesAsked
        // Emitted on this thread as a frame's scene goes to the renderer; the read runs once
        // that frame is handed over.
        function onAfterAnimating() {
            screen.shelvesAsked = true
            afterFirstFrame.start()
        }
    }
    Timer {
        id: afterFirstFrame
        interval: 0
        onTriggered: LearningShelvesCubit.refresh()
    }
    StackView.onActivated: if (screen.shelvesAsked) LearningShelvesCubit.refresh()
    // A new board, class, language or stream: the shelves of the new choices.
    Connections {
        target: DashboardCubit
        function onStateChanged() {
            if (screen.shelvesAsked && DashboardCubit.status === DashboardCubit.Loaded)
                LearningShelvesCubit.refresh()
        }
    }
    Connections {
        target: LearningShelvesCubit
        function onVideoRequested(title: string) {
            if (!AppRouter.isShown(screen.routeKey))
                return
            videoDialog.title = title
            videoDialog.open()
        }
    }
    VideoDialog {
        id: videoDialog
        objectName: "dashboardVideoDialog"
        namePrefix: "dashboardVideo"
        onClosed: LearningShelvesCubit.closeVideo()
    }

    Connections {
        target: DashboardChoices
        function onSuccessRequested(text: string) { successModal.show(text) }
    }
}
