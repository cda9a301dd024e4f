import QtQuick
import Velmora
import Velmora.Core

// The options of a choice dialog: offline classes as a grid of class names, the other offline
// lists as single-choice rows with their pictures and colours, every online list as picture
// tiles. Each option is named "option_<id>".
Item {
    id: root
    property string kind
    property var loaded: null
    property string selectedId
    signal optionSelected(string id)

    readonly property bool online: loaded ? loaded.online : false
    readonly property string layout: !loaded ? "" : online ? "tiles" : kind === "class" ? "grid" : "rows"

    implicitHeight: layout === "rows" ? rows.implicitHeight : cells.implicitHeight

    // Grid cells and tiles wrap.
    Flow {
        id: cells
        width: parent.width
        visible: root.layout === "grid" || root.layout === "tiles"
        spacing: 15
        Repeater {
            model: root.layout === "grid" ? root.loaded.gridOptions : []
            CustomGridOption {
                required property var modelData
                objectName: "option_" + modelData.id
                width: 120
                height: 80
                option: modelData
                selected: modelData.id === root.selectedId
                onTapped: root.optionSelected(modelData.id)
            }
        }
        Repeater {
            model: root.layout === "tiles" ? root.loaded.options : []
            CustomRadioOptionV {
                required property var modelData
                objectName: "option_" + modelData.id
                width: root.kind === "board" ? 150 : 120
                height: width
                option: modelData
                label: root.kind === "board" ? OnboardCubit.boardLabel(modelData.shortName) : modelData.name
                selected: modelData.id === root.selectedId
                onTapped: root.optionSelected(modelData.id)
            }
        }
    }

    Column {
        id: rows
        width: parent.width
        visible: root.layout === "rows"
        spacing: 12
        Repeater {
            model: root.layout === "rows" ? root.loaded.options : []
            CustomMaterialOption {
                required property var modelData
                objectName: "option_" + modelData.id
                width: rows.width
                option: modelData
                selected: modelData.id === root.selectedId
                onTapped: root.optionSelected(modelData.id)
            }
        }
    }
}
