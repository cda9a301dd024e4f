import QtQuick
import Qt.labs.lottieqt
import Velmora.Core

// A vector animation from the application assets, a plain JSON animation or a zipped package
// (".zip", unpacked once into the cache folder), scaled to fit the size it is given. The player
// takes the animation's own size when it loads, so it is scaled rather than resized. A count of
// `loops` other than LottieAnimation.Infinite plays that many times and stays on the last frame.
Item {
    id: root
    property string asset
    property alias loops: player.loops
    property alias autoPlay: player.autoPlay
    readonly property alias status: player.status
    readonly property alias player: player

    implicitWidth: player.width
    implicitHeight: player.height

    function start() { player.start() }
    function stop() { player.stop() }

    LottieAnimation {
        id: player
        anchors.centerIn: parent
        source: root.asset !== "" ? Utilities.animationUrl(root.asset) : ""
        autoPlay: true
        loops: LottieAnimation.Infinite
        quality: LottieAnimation.HighQuality
        scale: width > 0 && height > 0 && root.width > 0 && root.height > 0
               ? Math.min(root.width / width, root.height / height) : 1
        // A played-once animation ends on its last picture; the player would show its first.
        onFinished: if (loops !== LottieAnimation.Infinite) gotoAndStop(endFrame)
    }
}
