import QtQuick
import Velmora
import Velmora.Core

// Changes the pupil's stream for the class `classNum`. Confirm stores the selected stream when
// the dialog offers it (a stream of another class is not stored); the dialog then ends with
// true when the stream or the class changed.
ChoiceModal {
    id: root
    kind: "stream"
    title: Texts.table.select_stream
    showPicture: true
    placeholders: 3

    // The pupil's class as it was when the dialog was built.
    readonly property string classAtStart: DashboardView.classPart

    onAboutToShow: {
        initialId = DashboardView.streamID
        selectedId = initialId
    }
    onConfirmed: (id) => {
        if (offers(id))
            OnboardCubit.store(id, "stream", classNum, optionName(id))
    }
    onUpdated: finish(selectedId !== initialId || classNum !== classAtStart)
}
