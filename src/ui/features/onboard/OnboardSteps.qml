pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora.Core

// The online onboarding progress: five equal segments; segment i is highlighted once the
// current step has reached it.
RowLayout {
    id: root
    property int step: OnboardStep.value
    readonly property int count: 5

    objectName: "onboardSteps"
    spacing: 8

    Repeater {
        model: root.count
        delegate: Rectangle {
            required property int index
            objectName: "onboardStep" + index
            readonly property bool highlighted: root.step >= index
            Layout.fillWidth: true
            Layout.preferredHeight: 6
            radius: 3
            color: highlighted ? Theme.blue : Theme.paleBlue
        }
    }
}
