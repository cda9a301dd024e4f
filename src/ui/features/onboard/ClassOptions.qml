pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// The offline class grid: one cell per class name, as many columns as fit (at most four). Each
// cell is named `namePrefix` and its class id.
Flow {
    id: root
    property alias model: repeater.model
    property string selectedId
    property string namePrefix
    readonly property int columns: Math.max(1, Math.min(4, Math.floor((width + spacing) / (120 + spacing))))
    readonly property real cellWidth: Math.floor((width - (columns - 1) * spacing) / columns)
    signal optionSelected(string optionId)

    objectName: "classOptions"
    spacing: 15

    Repeater {
        id: repeater
        delegate: CustomGridOption {
            objectName: root.namePrefix + optionId
            width: root.cellWidth
            height: 80
            selected: optionId === root.selectedId
            onTapped: root.optionSelected(optionId)
        }
    }
}
