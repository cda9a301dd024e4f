import QtQuick
import QtQuick.Layouts
import Velmora
import Velmora.Core

// The feedback of a judged answer: a box with the heading "Feedback", the feedback text and the
// feedback picture when there is one. Nothing before the answer is judged.
Rectangle {
    id: root
    property string feedbackText
    property string feedbackImage
    property bool submitted: false
    signal zoomRequested(string source)

    visible: submitted
    implicitHeight: column.implicitHeight + 32
    radius: 10
    color: Theme.pageTint
    border.width: 1
    border.color: Theme.borderGrey
    Accessible.role: Accessible.Grouping
    Accessible.name: Texts.feedback

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 16
        spacing: 8
        Text {
            text: Texts.feedback
            color: Theme.darkText
            font.pixelSize: 16
            font.weight: Font.DemiBold
        }
        Text {
            objectName: "feedbackText"
            Layout.fillWidth: true
            text: root.feedbackText
            color: Theme.darkText
            font.pixelSize: 15
            wrapMode: Text.Wrap
        }
        ZoomableImage {
            objectName: "feedbackImage"
            visible: root.feedbackImage !== ""
            Layout.preferredWidth: 200
            Layout.preferredHeight: 130
            source: root.feedbackImage
            name: Texts.feedback
            onZoomRequested: (source) => root.zoomRequested(source)
        }
    }
}
