import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora
import Velmora.Core

// The audio book screen: AudioHeader, the picture (tinted with the subject colour) and the
// item's name, and the AudioPanel. Driven by AudioCubit, which owns this screen's player: opened
// with the route's arguments, closed when the screen goes (which records the time). Keys: Space
// plays and pauses, Left/Right jump 30 s, Escape leaves.
Page {
    id: screen
    property int routeKey: 0
    property var routeArgs: ({})
    objectName: "AudioScreen"
    focus: true

    Component.onCompleted: {
        AudioCubit.open(routeArgs)
        forceActiveFocus()
    }
    Component.onDestruction: AudioCubit.close()

    Keys.onPressed: (event) => {
        switch (event.key) {
        case Qt.Key_Space: AudioCubit.togglePlay(); break
        case Qt.Key_Left: AudioCubit.jumpBack(); break
        case Qt.Key_Right: AudioCubit.jumpForward(); break
        case Qt.Key_Escape: AppRouter.pop(); break
        default: return
        }
        event.accepted = true
    }

    background: Rectangle { color: Theme.white }
    header: AudioHeader {}

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 24
        spacing: 16

        Item { Layout.fillHeight: true }
        Rectangle {
            objectName: "audioPicture"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: Math.min(screen.width * 0.4, 360)
            Layout.preferredHeight: Layout.preferredWidth
            visible: String(AudioCubit.imageSource) !== ""
            radius: 16
            color: Theme.withAlpha(AudioCubit.subjectColor, 50)
            Image {
                anchors.fill: parent
                anchors.margins: 16
                source: AudioCubit.imageSource
                fillMode: Image.PreserveAspectFit
                asynchronous: true
            }
        }
        Text {
            objectName: "audioTitle"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: AudioCubit.title
            color: Theme.darkText
            font.pixelSize: 24
            font.weight: Font.DemiBold
            wrapMode: Text.WordWrap
        }
        Item { Layout.fillHeight: true }
        AudioPanel {
            Layout.fillWidth: true
            onSpeedRequested: speedDialog.open()
        }
    }

    AudioSpeedDialog {
        id: speedDialog
        currentRate: AudioCubit.playbackRate
        onRateChosen: (rate) => AudioCubit.setRate(rate)
    }
}
