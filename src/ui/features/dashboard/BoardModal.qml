import QtQuick
import Velmora
import Velmora.Core

// Changes the pupil's board.
ChoiceModal {
    kind: Onboarding.Board
    title: Texts.selectBoard
    showPicture: true
    placeholders: 10
}
