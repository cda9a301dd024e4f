import QtQuick
import QtQuick.Controls
import Velmora
import Velmora.Core

// The dashboard's choice dialogs: DashboardChoices says which to open and for what; each one
// reports how it ended back to it, which decides what follows. From a chip a dialog can always be
// closed; from the choice check it can be closed only when it has nothing to offer.
Item {
    id: root

    function open(kind: int, origin: int) {
        const components = [boardDialog, classDialog, streamDialog, languageDialog]
        const fromChip = origin === DashboardChoices.FromChip
        const dialog = components[kind].createObject(Overlay.overlay, { showClose: fromChip, dismissible: fromChip })
        dialog.finished.connect(function (result) {
            dialog.destroy(1000)
            DashboardChoices.dialogEnded(kind, origin, result)
        })
        dialog.open()
    }

    Connections {
        target: DashboardChoices
        function onDialogRequested(kind: int, origin: int) { root.open(kind, origin) }
    }

    Component { id: classDialog; ClassModal {} }
    Component { id: streamDialog; StreamModal {} }
    Component { id: languageDialog; LanguageModal {} }
    Component { id: boardDialog; BoardModal {} }
}
