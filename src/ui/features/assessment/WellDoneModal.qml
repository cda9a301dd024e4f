import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora
import Velmora.Core

// The topic is mastered: "Well Done <pupil>!", the topic's name, and one button back to the
// subject page (`done`).
FadeInModal {
    id: root
    property string studentName
    property string topicName
    signal done()
    objectName: "wellDoneModal"
    maxWidth: 480
    closePolicy: Popup.NoAutoClose

    MaterialIcon {
        Layout.alignment: Qt.AlignHCenter
        name: "emoji_events"
        size: 72
        color: PracticeGlobals.starColor
    }
    Text {
        objectName: "wellDoneHeading"
        Layout.fillWidth: true
        text: Texts.wellDoneHeading + " " + root.studentName + "!"
        color: Theme.darkText
        font.pixelSize: 24
        font.weight: Font.DemiBold
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }
    Text {
        objectName: "wellDoneSubHeading"
        Layout.fillWidth: true
        text: Texts.wellDoneSubHeading + " \"" + root.topicName + "\""
        color: Theme.greyText
        font.pixelSize: 17
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }
    CustomMaterialButton {
        objectName: "practiceAnotherTopic"
        Layout.alignment: Qt.AlignHCenter
        Layout.topMargin: 12
        label: Texts.practiceAnotherTopic
        onTapped: { root.close(); root.done() }
    }
}
