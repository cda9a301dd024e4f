pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora
import Velmora.Core

// The sign-in screen's carousel: three slides, each a looping animation (350 high), a title and
// a line; it moves on by itself every 5 seconds (the change takes 300 ms), with the slide marks
// under it.
Item {
    id: root
    objectName: "loginCarousel"
    readonly property int slideDuration: 5000
    readonly property alias currentIndex: slides.currentIndex

    ListModel {
        id: slideTexts
        ListElement { title: "Welcome to Zelto"; line: "Discover a new way of learning with interactive content." }
        ListElement { title: "Engaging Lessons"; line: "Explore lessons designed to make learning fun and effective." }
        ListElement { title: "Track Your Progress"; line: "Monitor your learning journey and achieve your goals." }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 32
        spacing: 24

        ListView {
            id: slides
            objectName: "carouselSlides"
            Layout.fillWidth: true
            Layout.fillHeight: true
            orientation: ListView.Horizontal
            interactive: false
            clip: true
            model: slideTexts
            highlightRangeMode: ListView.StrictlyEnforceRange
            highlightMoveDuration: 300
            delegate: ColumnLayout {
                id: slide
                required property string title
                required property string line
                width: slides.width
                height: slides.height
                spacing: 16
                Item { Layout.fillHeight: true }
                AnimatedIllustration {
                    Layout.alignment: Qt.AlignHCenter
                    Layout.preferredWidth: Math.min(slides.width, 420)
                    Layout.preferredHeight: Math.min(350, slides.height - 140)
                    asset: "assets/animations/authentication.json"
                }
                Text {
                    Layout.fillWidth: true
                    text: slide.title
                    color: Theme.darkText
                    font.pixelSize: 28
                    font.weight: Font.DemiBold
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                }
                Text {
                    Layout.fillWidth: true
                    text: slide.line
                    color: Theme.greyText
                    font.pixelSize: 16
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                }
                Item { Layout.fillHeight: true }
            }
        }
        CustomProgressSlideIndicator {
            Layout.alignment: Qt.AlignHCenter
            count: slideTexts.count
            currentIndex: slides.currentIndex
            slideDuration: root.slideDuration
        }
    }

    Timer {
        interval: root.slideDuration
        repeat: true
        running: root.visible
        onTriggered: slides.currentIndex = (slides.currentIndex + 1) % slideTexts.count
    }
}
