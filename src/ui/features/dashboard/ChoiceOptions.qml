pragma ComponentBehavior: Bound
import QtQuick
import Velmora
import Velmora.Core

// The options of a choice dialog: offline classes as a grid of class names, the other offline
// lists as single-choice rows with their pictures and colours, every online list as picture
// tiles. Each option is named "option_<id>"; a tap selects it.
Item {
    id: root
    required property ChoiceDialog choice

    readonly property int layout: choice.layout
    readonly property bool boards: choice.kind === Onboarding.Board

    implicitHeight: layout === ChoiceDialog.Rows ? rows.implicitHeight : cells.implicitHeight

    // Grid cells and tiles wrap.
    Flow {
        id: cells
        width: parent.width
        visible: root.layout === ChoiceDialog.Grid || root.layout === ChoiceDialog.Tiles
        spacing: 15
        Repeater {
            model: root.layout === ChoiceDialog.Grid ? root.choice.options : null
            CustomGridOption {
                objectName: "option_" + optionId
                width: 120
                height: 80
                selected: optionId === root.choice.selectedId
                onTapped: root.choice.selectedId = optionId
            }
        }
        Repeater {
            model: root.layout === ChoiceDialog.Tiles ? root.choice.options : null
            CustomRadioOptionV {
                required property string boardLabel
                objectName: "option_" + optionId
                width: root.boards ? 150 : 120
                height: width
                label: root.boards ? boardLabel : name
                selected: optionId === root.choice.selectedId
                onTapped: root.choice.selectedId = optionId
            }
        }
    }

    Column {
        id: rows
        width: parent.width
        visible: root.layout === ChoiceDialog.Rows
        spacing: 12
        Repeater {
            model: root.layout === ChoiceDialog.Rows ? root.choice.options : null
            CustomMaterialOption {
                objectName: "option_" + optionId
                width: rows.width
                selected: optionId === root.choice.selectedId
                onTapped: root.choice.selectedId = optionId
            }
        }
    }
}
