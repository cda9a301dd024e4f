import QtQuick
import QtQuick.Layouts
import Velmora
import Velmora.Core

// The practice screen's top bar: a round back button (which asks first, `backRequested`), the
// item's name and the pupil's mastery.
Rectangle {
    id: root
    property string title
    property real mastery: 0
    property string percent: "00"
    signal backRequested()

    implicitHeight: 72
    color: Theme.white

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 24
        anchors.rightMargin: 24
        spacing: 16
        CircularIconButton {
            objectName: "practiceBack"
            icon: "arrow_back"
            iconSize: 20
            padding: 8
            color: Theme.darkText
            borderColor: Theme.borderGrey
            Accessible.name: "Back"
            onTapped: root.backRequested()
        }
        Text {
            objectName: "practiceTitle"
            Layout.fillWidth: true
            text: root.title
            color: Theme.darkText
            font.pixelSize: 20
            font.weight: Font.DemiBold
            elide: Text.ElideRight
        }
        Mastery {
            mastery: root.mastery
            percent: root.percent
        }
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Theme.borderGrey
    }
}
