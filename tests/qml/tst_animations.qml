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
        return ["success", "error2", "search_404", "searching", "authentication", "network"]
            .map(name => ({ tag: name, asset: "assets/animations/" + name + ".json" }))
    }

    function test_animates(data) {
        const animation = createTemporaryObject(animationComponent, testCase, { asset: data.asset })
        tryCompare(animation, "status", LottieAnimation.Ready)
        const player = animation.player
        verify(player.endFrame > player.startFrame)
        player.gotoAndStop(player.startFrame)
        waitForRendering(animation)
        const first = grabImage(animation)
        // The player renders on its own thread; on a busy machine a frame can take seconds.
        player.gotoAndStop(Math.round((player.startFrame + player.endFrame) / 2))
        tryVerify(() => !grabImage(animation).equals(first), 15000, "the middle frame differs from the first")
    }
}
