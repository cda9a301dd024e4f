import Velmora.Core

// Onboarding: the language the pupil studies in.
OnboardSelectionScreen {
    objectName: "LanguageScreen"
    kind: Onboarding.Language
    screenTitle: "Choose Your Language"
    offlineSubtitle: "Zelto lets you switch languages anytime from the home menu, so \n you can watch content in your preferred language!"
    onlineSubtitle: offlineSubtitle
    fact: "Available in languages like Hindi, Tamil, Telugu, Bengali, Marathi, and more."
    illustration: "assets/images/svgs/onboardlang.svg"
    onlineImage: "assets/images/svgs/bookacademics.svg"
    emptyChoiceMessage: Texts.selectLanguage
}
