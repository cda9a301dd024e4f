import QtQuick
import QtQuick.Layouts
import Velmora
import Velmora.Core

// A row of the profile editor: the label (90 wide) and a drop-down showing the chosen value, or
// the hint in grey; `picked` reports a new choice.
RowLayout {
    id: root
    property string label
    property string hint
    property var model: []
    property string chosen
    signal picked(string value)

    Layout.fillWidth: true
    spacing: 12

    Text {
        Layout.preferredWidth: 90
        Layout.alignment: Qt.AlignVCenter
        text: root.label
        color: Theme.greyText
        font.pixelSize: 14
        wrapMode: Text.Wrap
    }
    ChoiceDropDown {
        objectName: root.objectName + "Choice"
        Layout.fillWidth: true
        hint: root.hint
        model: root.model
        chosen: root.chosen
        onPicked: (value) => root.picked(value)
    }
}
