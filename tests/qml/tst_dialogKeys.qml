import QtQuick
import QtTest
import Velmora
import Velmora.Core
import VelmoraTest

// The player's dialogs and its full-screen view take the keyboard when they open, and Escape
// closes them without reaching the page beneath. The not-available dialog answers the player
// however it goes away, so the player's question never stays open with no dialog to answer it.
TestCase {
    id: testCase
    name: "DialogKeys"
    when: windowShown
    visible: true
    width: 900
    height: 600

    function initTestCase() {
        tryVerify(() => testCase.Window.active, 60000, "the test window is active")
    }

    // The page under the dialogs: it has the keyboard before one opens and counts the Escapes it gets.
    Item {
        id: page
        property int escapes: 0
        width: 10
        height: 10
        Keys.onEscapePressed: page.escapes++
    }

    Component { id: videoSpeedComponent; PlaybackSpeedDialouge {} }
    Component { id: audioSpeedComponent; AudioSpeedDialog {} }
    Component { id: notAvailableComponent; VideoNotAvailableModal {} }
    Component { id: videoPlayerComponent; CustomVideoPlayer { width: 640; height: 360 } }

    function test_escapeClosesWhatOpened_data() {
        return [
            { tag: "video speed dialog", kind: "videoSpeed" },
            { tag: "audio speed dialog", kind: "audioSpeed" },
            { tag: "not-available dialog", kind: "notAvailable" },
            { tag: "full-screen player", kind: "fullScreen" },
        ]
    }
    function test_escapeClosesWhatOpened(data) {
        page.escapes = 0
        page.forceActiveFocus()
        let popup
        if (data.kind === "fullScreen") {
            const player = createTemporaryObject(videoPlayerComponent, testCase)
            popup = findChild(player, "fullScreenPlayer")
        } else {
            const components = { videoSpeed: videoSpeedComponent, audioSpeed: audioSpeedComponent,
                                 notAvailable: notAvailableComponent }
            popup = createTemporaryObject(components[data.kind], testCase)
        }
        verify(popup)
        popup.open()
        tryCompare(popup, "opened", true)
        verify(popup.activeFocus, "the keyboard is the dialog's")
        keyClick(Qt.Key_Escape)
        tryCompare(popup, "visible", false)
        compare(page.escapes, 0)
    }

    // The player asks about an item that cannot be opened; the dialog goes away by Escape, or by
    // anything else that closes it, and the player has its answer (it asks no more).
    function test_notAvailableAnsweredHoweverItGoes_data() {
        return [ { tag: "Escape", escape: true }, { tag: "closed otherwise", escape: false } ]
    }
    function test_notAvailableAnsweredHoweverItGoes(data) {
        AppRouter.push(Route.Splash)
        const dialog = createTemporaryObject(notAvailableComponent, testCase)
        PlayerFaults.failToOpen()
        verify(PlayerController.notAvailableShown)
        tryCompare(dialog, "opened", true)
        if (data.escape)
            keyClick(Qt.Key_Escape)
        else
            dialog.close()
        tryCompare(PlayerController, "notAvailableShown", false)
        tryCompare(dialog, "visible", false)
        // A later failure asks again: the earlier question is over.
        PlayerFaults.failToOpen()
        tryCompare(dialog, "opened", true)
        dialog.close()
        tryCompare(PlayerController, "notAvailableShown", false)
        AppRouter.pop()
    }
}
