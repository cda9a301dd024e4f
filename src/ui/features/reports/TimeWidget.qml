import QtQuick
import QtQuick.Layouts
import Velmora
import Velmora.Core

// One total of the reports overview: an icon on a tinted disc, the title and the value in large
// figures, on a white card.
Rectangle {
    id: root
    property string title
    property string value
    property string icon
    property color accent: Theme.primary

    implicitHeight: 112
    implicitWidth: 320
    radius: 12
    color: Theme.white
    border.width: 1
    border.color: Theme.lightGrey
    Accessible.role: Accessible.StaticText
    Accessible.name: title + " " + value

    RowLayout {
        anchors.fill: parent
        anchors.margins: 20
        spacing: 20
        Rectangle {
            Layout.preferredWidth: 64
            Layout.preferredHeight: 64
            radius: 32
            color: Theme.withAlpha(root.accent, 28)
            MaterialIcon {
                anchors.centerIn: parent
                name: root.icon
                size: 32
                color: root.accent
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            Text {
                Layout.fillWidth: true
                text: root.title
                color: Theme.greyText
                font.pixelSize: 16
                elide: Text.ElideRight
            }
            Text {
                objectName: "value"
                Layout.fillWidth: true
                text: root.value
                color: Theme.darkText
                font.pixelSize: 32
                font.weight: Font.Bold
                elide: Text.ElideRight
            }
        }
    }
}
