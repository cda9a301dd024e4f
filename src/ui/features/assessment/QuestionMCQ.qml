pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora
import Velmora.Core

// One question page: the question text, its picture (with a magnifier) when it has one, the four
// options as tiles in their stored order, then the feedback once the answer is judged. Taps on a
// tile choose it until the answer is judged (PracticeCubit.choose); afterwards they do nothing.
Flickable {
    id: root
    property int level: 1
    property int questionIndex: 0
    signal zoomRequested(string source)

    contentWidth: width
    contentHeight: column.implicitHeight + 48
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    PracticeQuestion {
        id: question
        level: root.level
        index: root.questionIndex
    }

    ColumnLayout {
        id: column
        x: 24
        y: 24
        width: root.width - 48
        spacing: 16

        Text {
            objectName: question.current ? "questionText" : ""
            Layout.fillWidth: true
            text: question.text
            color: Theme.darkText
            font.pixelSize: 20
            font.weight: Font.Medium
            wrapMode: Text.Wrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        ZoomableImage {
            objectName: question.current ? "questionImage" : ""
            visible: question.imageSource !== ""
            Layout.preferredWidth: 280
            Layout.preferredHeight: 180
            source: question.imageSource
            name: "Question picture"
            onZoomRequested: (source) => root.zoomRequested(source)
        }
        Repeater {
            model: question.options
            delegate: OptionTile {
                required property int index
                objectName: question.current ? "option_" + index : ""
                Layout.fillWidth: true
                interactive: question.current && !question.submitted
                onTapped: PracticeCubit.choose(index)
                onZoomRequested: (source) => root.zoomRequested(source)
            }
        }
        AssessmentFeedbackWidget {
            objectName: question.current ? "feedbackBox" : ""
            Layout.fillWidth: true
            submitted: question.submitted
            feedbackText: question.feedbackText
            feedbackImage: question.feedbackImageSource
            onZoomRequested: (source) => root.zoomRequested(source)
        }
    }
}
