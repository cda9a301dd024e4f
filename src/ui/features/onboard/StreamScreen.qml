import Velmora.Core

// Onboarding: the stream of a class 11 or 12 pupil (route argument classNum: the class id).
OnboardSelectionScreen {
    objectName: "StreamScreen"
    kind: "stream"
    screenTitle: Texts.table.onboard_stream_title
    offlineSubtitle: Texts.table.onboard_stream_subtitle
    onlineSubtitle: offlineSubtitle
    fact: "We offer content in all streams out there"
    illustration: "assets/images/svgs/onboardstream.svg"
    onlineImage: "assets/images/svgs/student1.svg"
    emptyChoiceMessage: Texts.table.select_stream
}
