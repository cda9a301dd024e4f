import QtQuick
import Velmora
import Velmora.Core

// Changes the pupil's class. A class above 10 needs a stream first: Confirm opens the stream
// dialog for it, and once a stream was stored and the shelves reloaded, this dialog ends with
// true; closing the stream dialog otherwise leaves this one open with nothing stored. A class of
// 10 or below is stored at once; the dialog ends with whether it differs from the stored one.
ChoiceModal {
    id: root
    property int routeKey: 0
    kind: "class"
    title: Texts.table.select_class
    showPicture: true
    placeholders: 15
    gridPlaceholders: true

    readonly property int selectedNumber: OnboardCubit.classNumber(selectedId)

    onAboutToShow: {
        initialId = DashboardView.classPart
        selectedId = initialId
    }
    onConfirmed: (id) => {
        if (selectedNumber > 10)
            openStream(id)
        else
            OnboardCubit.store(id, "class")
    }
    onUpdated: if (selectedNumber <= 10) finish(selectedId !== initialId)

    function openStream(classId) {
        const dialog = streamDialog.createObject(root.parent, { classNum: classId })
        dialog.finished.connect(function (result) {
            dialog.destroy(1000)
            if (result === true)
                DashboardRefresh.refresh(function () { root.finish(true) })
        })
        dialog.open()
    }

    Component {
        id: streamDialog
        StreamModal {}
    }
}
