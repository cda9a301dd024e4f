import QtQuick
import Velmora.Core

// Shown inside a page whose selected category has nothing to show.
Item {
    objectName: "FallbackPage"
    Text {
        anchors.centerIn: parent
        text: "Catgory Data Not Found"
        color: Theme.greyText
        font.pixelSize: 18
    }
}
