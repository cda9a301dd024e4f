import QtQuick

// A non-scrolling single-choice list: one CustomMaterialOption per option, selected when its id
// is among `selectedIds`. A tap reports the option through `optionSelected`.
Column {
    id: root
    property var options: []
    property var selectedIds: []
    signal optionSelected(var option)

    spacing: 12

    Repeater {
        model: root.options
        delegate: CustomMaterialOption {
            width: root.width
            option: modelData
            selected: root.selectedIds.indexOf(modelData.id) >= 0
            onTapped: root.optionSelected(modelData)
        }
    }
}
