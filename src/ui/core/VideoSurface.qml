import QtQuick
import QtMultimedia

// The picture of the video player: the one part of it that needs the media stack's QML types.
// CustomVideoPlayer loads it with the player's first item, so a session without videos never
// loads them.
VideoOutput {
    fillMode: VideoOutput.PreserveAspectFit
}
