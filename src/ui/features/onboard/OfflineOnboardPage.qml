import QtQuick
import Velmora
import Velmora.Core

// The offline onboarding page of one step: the layout with the step's options body.
OfflineOnboardLayout {
    id: page
    required property OnboardChoice choice

    OfflineOptionsBody {
        anchors.fill: parent
        anchors.margins: 28
        choice: page.choice
    }
}
