import Velmora.Core

// Onboarding: the stream of a class 11 or 12 pupil (route argument classNum: the class id).
OnboardSelectionScreen {
    objectName: "StreamScreen"
    kind: Onboarding.Stream
    screenTitle: Texts.onboardStreamTitle
    offlineSubtitle: Texts.onboardStreamSubtitle
    onlineSubtitle: offlineSubtitle
    fact: "We offer content in all streams out there"
    illustration: "assets/images/svgs/onboardstream.svg"
    onlineImage: "assets/images/svgs/student1.svg"
    emptyChoiceMessage: Texts.selectStream
}
