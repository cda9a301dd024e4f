import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora
import Velmora.Core

// The home screen of a signed-in pupil: the header bar with the choice chips, the pupil's subjects
// and the extra-content strips, and the side drawer. Opening it refreshes the shelves (and 3
// seconds later checks that the stored choices are still offered); until the refresh ends it shows
// the shelves of the last one. A failed refresh changes nothing on the screen.
Page {
    id: screen
    property int routeKey: 0
    property var routeArgs: ({})

    // The shelves of the last DashboardLoadedState.
    property var subjects: []
    property var extraStrips: []

    objectName: "DashboardScreen"
    background: Rectangle { color: Theme.surface }

    function takeShelves(loaded) {
        if (!loaded || loaded.subjects === undefined)
            return
        subjects = loaded.subjects
        extraStrips = loaded.extraStrips
    }
    function isShown() { return AppRouter.isShown(routeKey) }

    // Shows the short confirmation when this screen is still shown.
    function renderSuccessDialog(text) { successModal.show(text) }

    Component.onCompleted: {
        takeShelves(DashboardCubit.lastLoaded)
        DashboardRefresh.refresh()
    }

    Connections {
        target: DashboardCubit
        function onStateChanged() {
            if (DashboardCubit.stateName === "DashboardLoadedState")
                screen.takeShelves(DashboardCubit.state)
        }
    }

    header: DashboardHeader {
        objectName: "dashboardHeader"
        onMenuRequested: if (!drawer.opened) drawer.open()
        onClassRequested: choices.openClass()
        onStreamRequested: choices.openStream()
        onLanguageRequested: choices.openLanguage()
        onBoardRequested: choices.openBoard()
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

            Shelf {
                id: subjectShelf
                objectName: "subjectShelf"
                Layout.fillWidth: true
                visible: screen.subjects.length > 0
                title: DashboardView.revision, Texts.table.your_subjects
                model: screen.subjects
                delegate: SubjectTile {
                    required property var modelData
                    required property int index
                    objectName: "subjectTile_" + modelData.id
                    subject: modelData
                    onTapped: AppRouter.push("/subject", { subject: modelData })
                    onActiveFocusChanged: if (activeFocus) { subjectShelf.reveal(this); screen.reveal(subjectShelf) }
                }
            }

            Repeater {
                model: screen.extraStrips
                Shelf {
                    id: extraShelf
                    required property var modelData
                    required property int index
                    objectName: "extraShelf_" + index
                    Layout.fillWidth: true
                    title: modelData.title
                    model: modelData.items
                    delegate: ExtraTile {
                        required property var modelData
                        objectName: "extraTile_" + modelData.categoryId + "_" + modelData.subject.id
                        item: modelData
                        onTapped: AppRouter.push("/stem", { extraContent: modelData })
                        onActiveFocusChanged: if (activeFocus) { extraShelf.reveal(this); screen.reveal(extraShelf) }
                    }
                }
            }
        }
    }

    // Keeps a focused shelf inside the visible part of the body.
    function reveal(shelf) {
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
        onLogoutRequested: if (screen.isShown()) logoutModal.open()
    }

    LogoutModal {
        id: logoutModal
        onFailed: (text) => MessageBar.show(text)
    }

    SuccessModal {
        id: successModal
        routeKey: screen.routeKey
    }

    ChoiceDialogs {
        id: choices
        routeKey: screen.routeKey
        onChoiceStored: (text) => screen.renderSuccessDialog(text)
    }
}
