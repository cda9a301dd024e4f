pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmora
import Velmora.Core

// The body of an online onboarding step: a wrapping set of square picture tiles, the highlighted
// one outlined; shimmering tiles stand in while the list is empty. Boards are 150 wide and show
// their short names, the other kinds 120 wide with their names.
ScrollView {
    id: root
    required property OnboardChoice choice

    readonly property bool boards: choice.kind === Onboarding.Board
    readonly property real tileSize: boards ? 150 : 120
    readonly property int placeholderCount: [22, 14, 3, 2][choice.kind]

    objectName: choice.kindName + "OnlineOptions"
    clip: true
    contentWidth: availableWidth

    Flow {
        width: root.availableWidth
        spacing: 16

        Repeater {
            model: !root.choice.failed ? root.choice.options : null
            delegate: CustomRadioOptionV {
                required property string shortName
                objectName: root.choice.kindName + "Tile_" + optionId
                width: root.tileSize
                height: root.tileSize
                label: root.boards ? shortName : name
                selected: optionId === root.choice.highlighted
                onTapped: root.choice.chooseTile(optionId)
            }
        }
        Repeater {
            model: !root.choice.failed && root.choice.options.count === 0 ? root.placeholderCount : 0
            delegate: ShimmerContainer {
                objectName: "tilePlaceholder"
                width: root.tileSize
                height: root.tileSize
            }
        }
    }
}
