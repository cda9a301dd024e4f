import QtQuick
import QtTest
import Qt.labs.lottieqt
import Velmora

// Every shipped animation must really move: Qt's player shows some files on their first frame
// only (keyframes in a form it does not animate), which no other check would notice.
TestCase {
    id: testCase
    name: "Animations"
    when: windowShown
    visible: true
    width: 300
    height: 300

    Component {
        id: animationComponent
        AnimatedIllustration { width: 200; height: 200; autoPlay: false }
    }

    function test_animates_data() {
        const rows = []
        for (const name of ["success", "error2", "search_404", "searching", "authentication", "network"])
            rows[rows.length] = { tag: name, asset: "assets/animations/" + name + ".json" }
        return rows
    }

    function test_animates(data) {
        const animation = createTemporaryObject(animationComponent, testCase, { asset: data.asset })
        // Loading and parsing happen off the test's thread; a busy machine may take long.
        tryCompare(animation, "status", LottieAnimation.Ready, 30000)
        const player = animation.player
        verify(player.endFrame > player.startFrame)
        player.gotoAndStop(player.startFrame)
        waitForRendering(animation)
        const first = grabImage(animation)
        // The player renders on its own thread; on a busy machine a frame can take seconds. A
        // looping animation may come back to its first picture half-way (a symmetric orbit turned
        // by half a circle), so a quarter of the way is looked at as well.
        const span = player.endFrame - player.startFrame
        const frames = [0.25, 0.5].map(part => Math.round(player.startFrame + span * part))
        let frame = 0
        tryVerify(() => {
            player.gotoAndStop(frames[frame++ % frames.length])
            return !grabImage(animation).equals(first)
        }, 30000, "a later frame differs from the first")
    }
}
