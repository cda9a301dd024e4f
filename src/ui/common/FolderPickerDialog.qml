import QtQuick
import QtQuick.Dialogs
import Velmora.Core

// The platform's folder picker, answering FolderPicker's requests. The window loads it with the
// first request (a start does not load the dialogs module for it), so it opens as soon as it is
// made; later requests open it again.
FolderDialog {
    id: dialog
    objectName: "folderDialog"
    title: qsTr("Choose the content folder")
    onAccepted: FolderPicker.finish(String(selectedFolder))
    onRejected: FolderPicker.finish("")
    Component.onCompleted: open()

    property Connections requests: Connections {
        target: FolderPicker
        function onRequested() { dialog.open() }
    }
}
