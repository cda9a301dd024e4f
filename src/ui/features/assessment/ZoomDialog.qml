import QtQuick
import QtQuick.Layouts
import Velmora
import Velmora.Core

// A picture of a question, an option or a feedback, enlarged: a fading-in dialog 60 % of the
// window wide with a close button and the picture, at most 590 high.
FadeInModal {
    id: root
    property string source
    objectName: "zoomDialog"
    maxWidth: (parent ? parent.width : 1000) * 0.6
    width: maxWidth

    CircularIconButton {
        objectName: "zoomDialogClose"
        Layout.alignment: Qt.AlignRight
        icon: "close"
        iconSize: 18
        padding: 6
        color: Theme.darkText
        borderColor: Theme.borderGrey
        Accessible.name: "Close"
        onTapped: root.close()
    }
    LoadingImage {
        objectName: "zoomDialogImage"
        Layout.fillWidth: true
        Layout.preferredHeight: Math.min(590, root.maxHeight - 120)
        sourceKind: root.source.startsWith("http") ? "network" : "file"
        source: root.source
        Accessible.role: Accessible.Graphic
        Accessible.name: "Enlarged picture"
    }
}
