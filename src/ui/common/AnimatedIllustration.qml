import QtQuick
import Qt.labs.lottieqt
import Velmora.Core

// A vector animation from the application assets: a plain JSON animation, or a zipped package
// (".zip") whose animation is unpacked once into the cache folder.
LottieAnimation {
    id: root
    property string asset
    source: asset !== "" ? Utilities.animationUrl(asset) : ""
    autoPlay: true
    loops: LottieAnimation.Infinite
    quality: LottieAnimation.HighQuality
}
