import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora
import Velmora.Core

// The short confirmation after a change: the success animation played once above the text. It
// cannot be dismissed by a tap outside; it closes itself after 3 seconds when the screen that
// showed it is still shown (a screen that has gone takes its dialogs with it).
FadeInModal {
    id: root
    property int routeKey: 0
    property string text
    readonly property int showMs: 3000

    objectName: "successModal"
    maxWidth: 420
    closePolicy: Popup.NoAutoClose

    // Shows the dialog with this text, when the screen is still shown.
    function show(message) {
        if (!AppRouter.isShown(routeKey))
            return
        text = message
        open()
        closer.restart()
    }

    Timer {
        id: closer
        interval: root.showMs
        onTriggered: if (AppRouter.isShown(root.routeKey)) root.close()
    }

    AnimatedIllustration {
        objectName: "successAnimation"
        Layout.alignment: Qt.AlignHCenter
        Layout.preferredWidth: 160
        Layout.preferredHeight: 160
        asset: root.visible ? "assets/animations/success.json" : ""
        loops: 1
    }
    Text {
        objectName: "successText"
        Layout.fillWidth: true
        text: root.text
        color: Theme.darkText
        font.pixelSize: 20
        font.weight: Font.Medium
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }
}
