import QtQuick
import QtQuick.Layouts
import Velmora
import Velmora.Core

// One answer of a question: its key in a circle ("a" to "d"), then its text, or its picture with
// a magnifier. Its look (TileLook) comes from the state holder: blue when chosen, green or red
// once judged; after judging the chosen tile shows "Correct Answer" or "Incorrect Answer",
// sliding in over 800 ms.
Tappable {
    id: root
    required property string optionKey
    required property string value
    required property bool isImage
    required property string imageSource
    required property int look
    signal zoomRequested(string source)

    readonly property color accent: look === TileLook.Selected ? PracticeGlobals.selectedColor
                                  : look === TileLook.Correct ? PracticeGlobals.correctColor
                                  : look === TileLook.Wrong ? PracticeGlobals.wrongColor
                                  : Theme.borderGrey
    readonly property bool judged: look === TileLook.Correct || look === TileLook.Wrong

    implicitHeight: Math.max(64, row.implicitHeight + 24)
    focusRingRadius: 10
    Accessible.name: "Option " + optionKey + ": " + (isImage ? "picture" : value)
        + (judged ? ", " + verdict.text : "")

    Rectangle {
        anchors.fill: parent
        radius: 10
        color: root.look === TileLook.Neutral ? "transparent" : Theme.withAlpha(root.accent, 20)
        border.width: root.look === TileLook.Neutral ? 1 : 2
        border.color: root.accent
    }
    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 12
        spacing: 14
        Rectangle {
            Layout.preferredWidth: 36
            Layout.preferredHeight: 36
            radius: 18
            color: root.look === TileLook.Neutral ? Theme.lightGrey : root.accent
            Text {
                anchors.centerIn: parent
                text: root.optionKey
                color: root.look === TileLook.Neutral ? Theme.greyText : Theme.white
                font.pixelSize: 16
                font.weight: Font.DemiBold
            }
        }
        Text {
            Layout.fillWidth: true
            visible: !root.isImage
            text: root.value
            color: Theme.darkText
            font.pixelSize: 17
            wrapMode: Text.Wrap
        }
        ZoomableImage {
            // Named only on the question on screen, as the tile itself is.
            objectName: root.objectName !== "" ? "optionImage_" + root.optionKey : ""
            visible: root.isImage
            Layout.preferredWidth: 120
            Layout.preferredHeight: 90
            source: root.isImage ? root.imageSource : ""
            name: "Option " + root.optionKey
            onZoomRequested: (source) => root.zoomRequested(source)
        }
        Item { Layout.fillWidth: root.isImage }
        Item {
            Layout.preferredWidth: verdict.implicitWidth + 24
            Layout.preferredHeight: 32
            clip: true
            visible: root.judged
            Rectangle {
                id: verdictBox
                width: parent.width
                height: parent.height
                radius: 16
                color: root.accent
                x: root.judged ? 0 : width
                Behavior on x { NumberAnimation { duration: 800; easing.type: Easing.OutCubic } }
                Text {
                    id: verdict
                    objectName: root.objectName !== "" ? "optionVerdict_" + root.optionKey : ""
                    anchors.centerIn: parent
                    text: root.look === TileLook.Correct ? Texts.correctAnswer : Texts.incorrectAnswer
                    color: Theme.white
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                }
            }
        }
    }
}
