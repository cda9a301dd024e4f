import QtQuick
import Velmora
import Velmora.Core

// Changes the pupil's stream for the class `classNum` (the pupil's class when not given).
ChoiceModal {
    kind: Onboarding.Stream
    title: Texts.selectStream
    showPicture: true
    placeholders: 3
}
