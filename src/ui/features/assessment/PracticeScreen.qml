pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora
import Velmora.Core

// The practice screen of one topic (route arguments `subject` and `content`), driven by
// PracticeCubit: the header with the mastery, one page per level side by side and inside each
// one page per question (moved only by the program, 300 ms), and the action button. Keys: 1–4 or
// A–D choose an option, Enter presses the action button, Escape goes back. Leaving the screen
// records the practice.
Page {
    id: screen
    property int routeKey: 0
    property var routeArgs: ({})
    objectName: "PracticeScreen"
    focus: true
    background: Rectangle { color: Theme.surface }

    readonly property bool loading: PracticeCubit.status === PracticeCubit.Loading
    readonly property bool actionEnabled: PracticeCubit.action !== PracticeCubit.Unset
    // This screen's session: the screen is destroyed only after its exit animation, when the
    // next practice screen may already have opened its own.
    property int session: 0

    Component.onCompleted: {
        session = PracticeCubit.open(routeArgs.subject || ({}), routeArgs.content || ({}))
        forceActiveFocus()
    }
    Component.onDestruction: PracticeCubit.leave(session)

    Keys.onPressed: (event) => {
        if (event.isAutoRepeat)
            return
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            event.accepted = true
            PracticeCubit.pressAction()
        } else if (event.key === Qt.Key_Escape) {
            event.accepted = true
            closeMidway.open()
        } else if (PracticeCubit.chooseByKey(event.text)) {
            event.accepted = true
        }
    }

    function zoom(source: string) {
        zoomDialog.source = source
        zoomDialog.open()
    }

    Connections {
        target: PracticeCubit
        function onFailModalRequested() { failModal.open() }
        function onWellDoneModalRequested() { wellDoneModal.open() }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        PracticeHeader {
            Layout.fillWidth: true
            title: PracticeCubit.itemName
            mastery: PracticeCubit.mastery
            percent: PracticeCubit.masteryPercent
            onBackRequested: closeMidway.open()
        }

        Item {
            id: body
            objectName: "practiceBody"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true

            Spinner {
                objectName: "practiceSpinner"
                anchors.centerIn: parent
                visible: screen.loading
                size: 40
                strokeWidth: 4
                color: Theme.blue
            }

            // The level pages, side by side; the one of PracticeCubit.pageLevel is in view.
            Row {
                id: levelRow
                visible: !screen.loading
                height: body.height
                x: -(PracticeCubit.pageLevel - 1) * body.width
                Behavior on x { NumberAnimation { duration: 300; easing.type: Easing.InOutQuad } }

                Repeater {
                    model: PracticeCubit.levels
                    delegate: Item {
                        id: levelPage
                        required property int levelNumber
                        required property int questionCount
                        width: body.width
                        height: body.height
                        clip: true

                        Row {
                            height: levelPage.height
                            x: levelPage.levelNumber === PracticeCubit.pageLevel ? -PracticeCubit.pageQuestion * levelPage.width : 0
                            Behavior on x { NumberAnimation { duration: 300; easing.type: Easing.InOutQuad } }
                            Repeater {
                                model: levelPage.questionCount
                                delegate: QuestionMCQ {
                                    required property int index
                                    width: levelPage.width
                                    height: levelPage.height
                                    level: levelPage.levelNumber
                                    questionIndex: index
                                    onZoomRequested: (source) => screen.zoom(source)
                                }
                            }
                        }
                    }
                }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 80
            color: Theme.white
            Rectangle { width: parent.width; height: 1; color: Theme.borderGrey }
            CustomMaterialButton {
                objectName: "practiceAction"
                anchors.centerIn: parent
                width: 220
                label: PracticeCubit.actionTitle === PracticeCubit.NextTitle ? Texts.next
                     : PracticeCubit.actionTitle === PracticeCubit.FinishTitle ? Texts.finish
                     : Texts.submit
                opacity: screen.actionEnabled ? 1 : 0.4
                Accessible.name: label
                onTapped: PracticeCubit.pressAction()
            }
        }
    }

    // Each dialog hands the keyboard back to the screen when it closes.
    CloseMidwayModal {
        id: closeMidway
        onCloseAnyway: AppRouter.pop()
        onClosed: screen.forceActiveFocus()
    }
    PracticeFailModal {
        id: failModal
        onDone: PracticeCubit.returnToSubject()
        onClosed: screen.forceActiveFocus()
    }
    WellDoneModal {
        id: wellDoneModal
        studentName: PracticeCubit.studentName
        topicName: PracticeCubit.topicName
        onDone: PracticeCubit.returnToSubject()
        onClosed: screen.forceActiveFocus()
    }
    ZoomDialog {
        id: zoomDialog
        onClosed: screen.forceActiveFocus()
    }
}
