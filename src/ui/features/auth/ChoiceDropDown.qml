pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora.Core

// A labelled drop-down choice in the look of the form's text fields: the hint until something
// is chosen; `chosen` is the chosen text ("" for none) and `picked` reports a choice.
ColumnLayout {
    id: root
    property string label
    property string hint
    property var model: []
    property string chosen: ""
    property alias box: box
    signal picked(string value)

    spacing: 8

    Text {
        text: root.label
        color: Theme.darkText
        font.pixelSize: 16
    }

    ComboBox {
        id: box
        objectName: root.objectName + "Box"
        Layout.fillWidth: true
        Layout.preferredHeight: 58
        model: root.model
        currentIndex: root.model.indexOf(root.chosen)
        displayText: currentIndex < 0 ? root.hint : currentText
        Accessible.name: root.label !== "" ? root.label : root.hint
        font.pixelSize: 16
        onActivated: (index) => root.picked(root.model[index])

        contentItem: Text {
            leftPadding: 18
            rightPadding: box.indicator.width + 8
            text: box.displayText
            color: box.currentIndex < 0 ? Theme.greyText : Theme.darkText
            font: box.font
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }
        background: Rectangle {
            radius: 6
            color: Theme.white
            border.width: box.activeFocus ? 2 : 1
            border.color: box.activeFocus ? Theme.blue : Theme.lightGrey
        }
        delegate: ItemDelegate {
            required property string modelData
            required property int index
            objectName: root.objectName + "Item_" + modelData
            width: box.width
            text: modelData
            font.pixelSize: 15
            highlighted: box.highlightedIndex === index
        }
        popup.height: Math.min(box.popup.contentItem.implicitHeight + 2, 420)
        popup.background: Rectangle {
            radius: 6
            color: Theme.white
            border.width: 1
            border.color: Theme.lightGrey
        }
    }
}
