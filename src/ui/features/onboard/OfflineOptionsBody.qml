import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora
import Velmora.Core

// The body of an offline onboarding card: the options of one kind (a single-choice list, or the
// class grid), shimmering rows while the first list loads, and the Back and Next buttons.
ColumnLayout {
    id: root
    property string kind
    property var options: []
    property var gridOptions: []
    property string highlighted
    property bool loading: false
    property bool empty: false
    property bool busy: false
    property bool hasBack: kind !== "board"
    signal choose(string id)
    signal next()
    signal back()

    readonly property bool isGrid: kind === "class"
    // A picture the program's assets do not hold is left out rather than drawn as a broken
    // image: the row keeps its empty space.
    readonly property var shownOptions: options.map(o => (!o.icon || o.icon.indexOf("http") >= 0 || Assets.exists(o.icon))
                                                         ? o : Object.assign({}, o, { icon: "" }))
    readonly property bool showPlaceholders: loading && options.length === 0 && !empty

    spacing: 20

    // Each option row is named after its option ("boardOption_cbse"), so it can be found by name.
    function nameRows() {
        for (const container of [radioList, classGrid]) {
            for (let i = 0; i < container.children.length; ++i) {
                const row = container.children[i]
                if (row.option !== undefined && row.option.id !== undefined)
                    row.objectName = root.kind + "Option_" + row.option.id
            }
        }
    }
    onOptionsChanged: Qt.callLater(nameRows)
    onGridOptionsChanged: Qt.callLater(nameRows)

    ScrollView {
        id: scroll
        objectName: "optionsScroll"
        Layout.fillWidth: true
        Layout.fillHeight: true
        clip: true
        contentWidth: availableWidth

        Column {
            width: scroll.availableWidth
            spacing: 12

            CustomRadioSelection {
                id: radioList
                objectName: root.kind + "Options"
                width: parent.width
                visible: !root.isGrid && !root.empty
                options: root.shownOptions
                selectedIds: root.highlighted === "" ? [] : [root.highlighted]
                onOptionSelected: (option) => root.choose(option.id)
            }
            ClassOptions {
                id: classGrid
                width: parent.width
                visible: root.isGrid && !root.empty
                options: root.gridOptions
                selectedId: root.highlighted
                onOptionSelected: (option) => root.choose(option.id)
            }
            Repeater {
                model: root.showPlaceholders ? (root.isGrid ? 8 : 3) : 0
                delegate: ShimmerContainer {
                    objectName: "optionPlaceholder"
                    width: root.isGrid ? 140 : parent.width
                    height: root.isGrid ? 80 : 64
                }
            }
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 16

        CustomMaterialButton {
            objectName: "onboardBack"
            visible: root.hasBack
            label: Texts.table.back
            backgroundColor: "white"
            labelColor: Theme.blue
            borderColor: Theme.blue
            horizontalPadding: 36
            onTapped: root.back()
        }
        Item { Layout.fillWidth: true }
        CustomMaterialButton {
            objectName: "onboardNext"
            label: Texts.table.next
            loading: root.busy
            horizontalPadding: 40
            onTapped: root.next()
        }
    }
}
