pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora
import Velmora.Core

// The body of an offline onboarding card: the options of one kind (a single-choice list, or the
// class grid), shimmering rows while the first list loads, and the Back and Next buttons.
ColumnLayout {
    id: root
    required property OnboardChoice choice

    readonly property bool isGrid: choice.kind === Onboarding.Class
    readonly property bool showPlaceholders: choice.loading && choice.options.count === 0 && !choice.failed

    spacing: 20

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

            // Each option row is named after its option ("boardOption_cbse"), so it can be found
            // by name.
            Column {
                objectName: root.choice.kindName + "Options"
                width: parent.width
                visible: !root.isGrid && !root.choice.failed
                spacing: 12
                Repeater {
                    model: !root.isGrid ? root.choice.options : null
                    delegate: CustomMaterialOption {
                        objectName: root.choice.kindName + "Option_" + optionId
                        width: parent.width
                        selected: optionId === root.choice.highlighted
                        onTapped: root.choice.highlight(optionId)
                    }
                }
            }
            ClassOptions {
                width: parent.width
                visible: root.isGrid && !root.choice.failed
                model: root.isGrid ? root.choice.options : null
                namePrefix: root.choice.kindName + "Option_"
                selectedId: root.choice.highlighted
                onOptionSelected: (optionId) => root.choice.highlight(optionId)
            }
            Repeater {
                model: root.showPlaceholders ? (root.isGrid ? 8 : 3) : 0
                delegate: ShimmerContainer {
                    objectName: "optionPlaceholder"
                    width: root.isGrid ? 140 : scroll.availableWidth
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
            visible: root.choice.kind !== Onboarding.Board
            label: Texts.back
            backgroundColor: Theme.white
            labelColor: Theme.blue
            borderColor: Theme.blue
            horizontalPadding: 36
            onTapped: root.choice.back()
        }
        Item { Layout.fillWidth: true }
        CustomMaterialButton {
            objectName: "onboardNext"
            label: Texts.next
            loading: root.choice.storing
            horizontalPadding: 40
            onTapped: root.choice.next()
        }
    }
}
