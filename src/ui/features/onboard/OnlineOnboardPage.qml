import QtQuick
import Velmora
import Velmora.Core

// The online onboarding page of one step: the layout with the step's picture tiles; the back
// arrow shows from the second step on.
OnlineOnboardLayout {
    id: page
    required property OnboardChoice choice

    showBack: choice.kind !== Onboarding.Board && OnboardStep.value >= 1
    onBack: choice.back()

    OnlineOptionsBody {
        anchors.fill: parent
        choice: page.choice
    }
}
