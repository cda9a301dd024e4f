import Velmora.Core

// Onboarding: the pupil's class.
OnboardSelectionScreen {
    objectName: "ClassScreen"
    kind: Onboarding.Class
    screenTitle: "Choose your grade"
    offlineSubtitle: "Switch grades anytime on Zelto home. Explore thousands of \n animated videos that help you master concepts from any grade!"
    onlineSubtitle: offlineSubtitle
    fact: "Zelto provides content from Nursery to class 12"
    illustration: "assets/images/svgs/onboardclass.svg"
    onlineImage: "assets/images/svgs/classes_onboarding.svg"
    emptyChoiceMessage: Texts.selectClass
}
