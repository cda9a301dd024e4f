pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora
import Velmora.Core

// One group of the filter drawer: its title, a link that chooses every option (or, when all are
// chosen, none), one check box per option, and a link that shows all options or only the first
// five (a group of fewer than five always shows all). `chosen` holds the ids of the chosen
// options; the group starts expanded.
ColumnLayout {
    id: root
    property string title
    property string groupName
    property var ids: []
    property var labels: []
    property var chosen: []
    property bool expanded: true

    readonly property bool allChosen: ids.length > 0 && chosen.length === ids.length
    readonly property int shown: expanded || ids.length < 5 ? ids.length : 5

    function toggle(id: string) {
        const next = chosen.slice()
        const at = next.indexOf(id)
        if (at >= 0)
            next.splice(at, 1)
        else
            next.push(id)
        chosen = next
    }

    spacing: 4

    RowLayout {
        Layout.fillWidth: true
        Text {
            Layout.fillWidth: true
            text: root.title
            color: Theme.darkText
            font.pixelSize: 17
            font.weight: Font.DemiBold
            Accessible.role: Accessible.Heading
            Accessible.name: root.title
        }
        ClickableText {
            objectName: root.groupName + "SelectAll"
            text: root.allChosen ? Texts.unSelectAll : Texts.selectAll
            color: Theme.blue
            fontSize: 15
            onTapped: root.chosen = root.allChosen ? [] : Array.from(root.ids)
        }
    }
    Repeater {
        model: root.shown
        delegate: CheckBox {
            id: box
            required property int index
            readonly property string optionId: root.ids[box.index]
            objectName: root.groupName + "Option_" + box.index
            Layout.fillWidth: true
            text: root.labels[box.index]
            checked: root.chosen.indexOf(box.optionId) >= 0
            font.pixelSize: 15
            Accessible.name: box.text
            onToggled: root.toggle(box.optionId)
        }
    }
    ClickableText {
        objectName: root.groupName + "ShowMore"
        visible: root.ids.length >= 5
        text: root.expanded ? Texts.showLess : Texts.showMore
        color: Theme.blue
        fontSize: 15
        onTapped: root.expanded = !root.expanded
    }
}
