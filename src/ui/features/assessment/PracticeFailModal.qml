import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora
import Velmora.Core

// The topic is lost (too many wrong answers on the first level): advice to watch the videos, and
// one button back to the subject page (`done`).
FadeInModal {
    id: root
    signal done()
    objectName: "practiceFailModal"
    maxWidth: 460
    closePolicy: Popup.NoAutoClose

    MaterialIcon {
        Layout.alignment: Qt.AlignHCenter
        name: "sentiment_dissatisfied"
        size: 72
        color: PracticeGlobals.wrongColor
    }
    Text {
        Layout.fillWidth: true
        text: Texts.learnMoreHeading + "!"
        color: Theme.darkText
        font.pixelSize: 24
        font.weight: Font.DemiBold
        horizontalAlignment: Text.AlignHCenter
    }
    Text {
        Layout.fillWidth: true
        text: Texts.learnMoreSubHeading
        color: Theme.darkText
        font.pixelSize: 17
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }
    Text {
        Layout.fillWidth: true
        text: Texts.learnMoreText
        color: Theme.greyText
        font.pixelSize: 15
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }
    CustomMaterialButton {
        objectName: "okayGotIt"
        Layout.alignment: Qt.AlignHCenter
        Layout.topMargin: 12
        label: Texts.okayGotIt
        onTapped: { root.close(); root.done() }
    }
}
