import QtQuick
import Velmora
import Velmora.Core

// Changes the pupil's class. A class above 10 needs a stream first: its ChoiceDialog asks for
// the stream dialog of that class, and learns how it ended (see ChoiceDialog).
ChoiceModal {
    id: root
    kind: Onboarding.Class
    title: Texts.selectClass
    showPicture: true
    placeholders: 15
    gridPlaceholders: true

    Connections {
        target: root.choice
        function onStreamRequested(classId: string) {
            const dialog = streamDialog.createObject(root.parent, { classNum: classId })
            dialog.finished.connect(function (result) {
                dialog.destroy(1000)
                root.choice.streamDialogEnded(result)
            })
            dialog.open()
        }
    }

    Component {
        id: streamDialog
        StreamModal {}
    }
}
