import QtQuick
import Velmora
import Velmora.Core

// The program's one window. Its first frame is drawn before the controls are loaded: it shows the
// splash screen's look (the logo on white) by itself, and the shell (Shell.qml: the controls, the
// screens, the dialogs) is made behind it once the program says so (`shellWanted`, set after the
// first frame, when the fonts of its texts are in). The splash screen the shell opens with looks
// the same, so the pupil sees one splash screen.
Window {
    id: window
    // Set by the program once the first frame is out.
    property bool shellWanted: false

    width: 1366
    height: 768
    minimumWidth: 1024
    minimumHeight: 640
    visible: true
    title: "velmora"
    color: Theme.surface

    // Every control takes these, the dialogs too. The text font is the application's
    // (Theme::installFonts).
    palette.highlight: Theme.primary
    palette.highlightedText: Theme.onPrimary
    palette.button: Theme.primary
    palette.buttonText: Theme.onPrimary
    palette.window: Theme.surface
    palette.windowText: Theme.onSurface
    palette.base: Theme.surface
    palette.text: Theme.onSurface
    palette.placeholderText: Theme.greyText

    Rectangle {
        anchors.fill: parent
        color: Theme.white
        visible: shell.status !== Loader.Ready
        ZeltoLogo {
            anchors.centerIn: parent
        }
    }

    Loader {
        id: shell
        anchors.fill: parent
        focus: true
        active: window.shellWanted
        source: "Shell.qml"
    }
}
