import QtQuick
import Velmora
import Velmora.Core

// Changes the pupil's language. After a failed load or store its button reads Cancel and ends
// the dialog with false.
ChoiceModal {
    id: root
    kind: "language"
    title: Texts.table.language_medium_title
    placeholders: 2
    cancelAfterFailure: true
    buttonLabel: failed ? Texts.table.cancel : Texts.table.confirm

    onAboutToShow: {
        initialId = DashboardView.language
        selectedId = initialId
    }
    onConfirmed: (id) => OnboardCubit.store(id, "language")
    onCancelled: finish(false)
    onUpdated: finish(selectedId !== initialId)
}
