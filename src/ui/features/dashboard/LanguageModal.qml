import QtQuick
import Velmora
import Velmora.Core

// Changes the pupil's language. After a failed load or store its button reads Cancel and ends
// the dialog with nothing changed.
ChoiceModal {
    id: root
    kind: Onboarding.Language
    title: Texts.languageMediumTitle
    placeholders: 2
    buttonLabel: root.choice.failed ? Texts.cancel : Texts.confirm
}
