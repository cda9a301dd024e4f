import QtQuick
import QtQuick.Controls
import Velmora.Core

// The FAQ placeholder: the centred text "Faq Screen". No screen leads to it yet.
Page {
    id: screen
    property int routeKey: 0
    property var routeArgs: ({})
    objectName: "FaqScreen"
    background: Rectangle { color: Theme.white }

    Text {
        anchors.centerIn: parent
        text: "Faq Screen"
        color: Theme.darkText
        font.pixelSize: 20
    }
}
