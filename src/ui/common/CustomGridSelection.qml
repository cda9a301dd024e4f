pragma ComponentBehavior: Bound
import QtQuick

// A wrapping grid of CustomGridOption cells (80 high, `cellWidth` wide, 15 apart both ways), one
// per row of `model` (an option list). A tap reports the option's id through `optionSelected`.
Flow {
    id: root
    property alias model: repeater.model
    property string selectedId
    property real cellWidth: 140
    signal optionSelected(string optionId)

    spacing: 15

    Repeater {
        id: repeater
        delegate: CustomGridOption {
            width: root.cellWidth
            height: 80
            selected: optionId === root.selectedId
            onTapped: root.optionSelected(optionId)
        }
    }
}
