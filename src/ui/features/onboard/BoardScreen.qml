import Velmora.Core

// Onboarding: the pupil's board.
OnboardSelectionScreen {
    objectName: "BoardScreen"
    kind: "board"
    screenTitle: Texts.table.onboard_board_title
    offlineSubtitle: Texts.table.onboard_board_subtitle
    onlineSubtitle: "We'll customize the content to match your board, you can switch \n boards anytime in the profile section!"
    fact: "Did you know? Zelto offers CBSE and state board curriculums in one app, so every child can study with ease!"
    illustration: "assets/images/svgs/onboardboard.svg"
    onlineImage: "assets/images/svgs/student2.svg"
    emptyChoiceMessage: Texts.table.select_board
}
