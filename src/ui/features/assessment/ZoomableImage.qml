import QtQuick
import Velmora
import Velmora.Core

// A picture of a question or an option with a magnifier button in its corner that asks for it
// enlarged (`zoomRequested`). The source is a web address or a file of the drive.
Item {
    id: root
    property string source
    property string name
    signal zoomRequested(string source)

    LoadingImage {
        anchors.fill: parent
        sourceKind: root.source.startsWith("http") ? "network" : "file"
        source: root.source
        Accessible.role: Accessible.Graphic
        Accessible.name: root.name
    }
    CircularIconButton {
        objectName: root.objectName + "Zoom"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 4
        icon: "zoom_in"
        iconSize: 18
        padding: 5
        color: Theme.blue
        Accessible.name: "Enlarge " + root.name
        onTapped: root.zoomRequested(root.source)
    }
}
