import QtQuick
import QtQuick.Layouts
import Velmora
import Velmora.Core

// One use of an item: its date and time, then the mastery and pages parts when the record has
// them ("46% Mastery, 3/12 Page Read"), then its duration.
RowLayout {
    id: root
    property string date
    property string detail
    property string duration

    objectName: "recordTile"
    spacing: 16
    Accessible.role: Accessible.StaticText
    Accessible.name: date + " " + detail + " " + duration

    MaterialIcon {
        name: "event"
        color: Theme.greyText
        size: 20
    }
    Text {
        text: root.date
        color: Theme.darkText
        font.pixelSize: 15
    }
    Text {
        Layout.fillWidth: true
        text: root.detail
        color: Theme.primary
        font.pixelSize: 15
        elide: Text.ElideRight
    }
    Text {
        text: root.duration
        color: Theme.darkText
        font.pixelSize: 15
        font.weight: Font.Medium
    }
}
