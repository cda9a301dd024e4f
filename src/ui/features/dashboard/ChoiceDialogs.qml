import QtQuick
import QtQuick.Controls
import Velmora
import Velmora.Core

// The dashboard's choice dialogs and what follows them. From a header chip: a dialog that can be
// closed, and on a new choice the shelves reload (not waited for) and the success dialog shows at
// once. From the choice check (OnboardValidationError while the dashboard exists): the language
// dialog when the stored language is no longer offered, else the class dialog when the class is
// not, neither closable; on a new choice the reload is waited for, then the success dialog shows
// when the dashboard is still the screen shown.
Item {
    id: root
    property int routeKey: 0
    signal choiceStored(string text)

    function isShown() { return AppRouter.isShown(routeKey) }

    // Opens one dialog; `then(result)` runs when it ends.
    function show(component, properties, then) {
        const dialog = component.createObject(Overlay.overlay, properties)
        dialog.finished.connect(function (result) {
            dialog.destroy(1000)
            then(result)
        })
        dialog.open()
        return dialog
    }
    function fromChip(component, properties, successKey) {
        show(component, properties, function (result) {
            if (result !== true)
                return
            DashboardRefresh.refresh()
            root.choiceStored(Texts.get(successKey))
        })
    }
    function fromCheck(component, successKey) {
        show(component, { showClose: false, dismissible: false }, function (result) {
            if (result !== true)
                return
            DashboardRefresh.refresh(function () {
                if (root.isShown())
                    root.choiceStored(Texts.get(successKey))
            })
        })
    }

    function openClass() { fromChip(classDialog, { showClose: true }, "class_updated") }
    function openStream() { fromChip(streamDialog, { classNum: DashboardView.classNumber }, "stream_updated") }
    function openLanguage() { fromChip(languageDialog, { showClose: true }, "language_updated") }
    function openBoard() { fromChip(boardDialog, {}, "board_updated") }

    Connections {
        target: OnboardCubit
        function onStateChanged() {
            if (OnboardCubit.stateName !== "OnboardValidationError")
                return
            const check = OnboardCubit.state
            if (check.languageInvalid) {
                if (root.isShown())
                    root.fromCheck(languageDialog, "language_updated")
            } else if (check.classInvalid) {
                root.fromCheck(classDialog, "class_updated")
            }
        }
    }

    Component { id: classDialog; ClassModal {} }
    Component { id: streamDialog; StreamModal {} }
    Component { id: languageDialog; LanguageModal {} }
    Component { id: boardDialog; BoardModal {} }
}
