pragma ComponentBehavior: Bound
import QtQuick

// A non-scrolling single-choice list: one CustomMaterialOption per row of `model` (an option
// list), selected when its id is among `selectedIds`. A tap reports the option's id through
// `optionSelected`.
Column {
    id: root
    property alias model: repeater.model
    property var selectedIds: []
    signal optionSelected(string optionId)

    spacing: 12

    Repeater {
        id: repeater
        delegate: CustomMaterialOption {
            width: root.width
            selected: root.selectedIds.indexOf(optionId) >= 0
            onTapped: root.optionSelected(optionId)
        }
    }
}
