import QtQuick
import Velmora
import Velmora.Core

// Changes the pupil's board; ends with whether the stored board changed.
ChoiceModal {
    id: root
    kind: "board"
    title: Texts.table.select_board
    showPicture: true
    placeholders: 10

    onAboutToShow: {
        initialId = DashboardView.boardID
        selectedId = initialId
    }
    onConfirmed: (id) => OnboardCubit.store(id, "board")
    onUpdated: finish(selectedId !== initialId)
}
