import QtQuick
import QtQuick.Controls
import Velmora
import Velmora.Core

// The screen of an assessment item that is not a practice topic: only the word "Tests", and
// Escape goes back.
Page {
    id: screen
    property int routeKey: 0
    property var routeArgs: ({})
    objectName: "TestsScreen"
    focus: true
    background: Rectangle { color: Theme.surface }
    Keys.onEscapePressed: AppRouter.pop()

    Text {
        objectName: "testsText"
        anchors.centerIn: parent
        text: "Tests"
        color: Theme.darkText
        font.pixelSize: 28
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
