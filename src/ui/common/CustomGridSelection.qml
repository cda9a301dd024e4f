import QtQuick

// A wrapping grid of CustomGridOption cells (80 high, `cellWidth` wide, 15 apart both ways).
Flow {
    id: root
    property var options: []
    property string selectedId
    property real cellWidth: 140
    signal optionSelected(var option)

    spacing: 15

    Repeater {
        model: root.options
        delegate: CustomGridOption {
            width: root.cellWidth
            height: 80
            option: modelData
            selected: modelData.id === root.selectedId
            onTapped: root.optionSelected(modelData)
        }
    }
}
