import Velmora.Core

// Onboarding: the pupil's board.
OnboardSelectionScreen {
    objectName: "BoardScreen"
    kind: Onboarding.Board
    screenTitle: Texts.onboardBoardTitle
    offlineSubtitle: Texts.onboardBoardSubtitle
    onlineSubtitle: "We'll customize the content to match your board, you can switch \n boards anytime in the profile section!"
    fact: "Did you know? Zelto offers CBSE and state board curriculums in one app, so every child can study with ease!"
    illustration: "assets/images/svgs/onboardboard.svg"
    onlineImage: "assets/images/svgs/student2.svg"
    emptyChoiceMessage: Texts.selectBoard
}
