import QtQuick
import QtQuick.Controls
import Velmora
import Velmora.Core

// The body of an online onboarding step: a wrapping set of square picture tiles, the highlighted
// one outlined; shimmering tiles stand in while the list is empty. Boards are 150 wide and show
// their short names, the other kinds 120 wide with their names.
ScrollView {
    id: root
    property string kind
    property var options: []
    property string highlighted
    property bool empty: false
    signal choose(var option)

    readonly property real tileSize: kind === "board" ? 150 : 120
    readonly property int placeholderCount: ({ board: 22, class: 14, stream: 3, language: 2 })[kind] || 0

    objectName: kind + "OnlineOptions"
    clip: true
    contentWidth: availableWidth

    Flow {
        width: root.availableWidth
        spacing: 16

        Repeater {
            model: root.empty ? [] : root.options
            delegate: CustomRadioOptionV {
                objectName: root.kind + "Tile_" + modelData.id
                width: root.tileSize
                height: root.tileSize
                option: modelData
                label: root.kind === "board" ? modelData.shortName : modelData.name
                selected: modelData.id === root.highlighted
                onTapped: root.choose(modelData)
            }
        }
        Repeater {
            model: !root.empty && root.options.length === 0 ? root.placeholderCount : 0
            delegate: ShimmerContainer {
                objectName: "tilePlaceholder"
                width: root.tileSize
                height: root.tileSize
            }
        }
    }
}
