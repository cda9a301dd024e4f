import QtQuick
import QtQuick.Controls
import Velmora
import Velmora.Core

// One onboarding step (board, class, stream or language): the layout of the mode around the
// body of its options. What the step loads, highlights, stores and where it goes next is the
// business of its OnboardChoice.
Page {
    id: screen
    property int routeKey: 0
    property var routeArgs: ({})

    // Set by the four screens.
    property alias kind: onboardChoice.kind
    property string screenTitle
    property string offlineSubtitle
    property string onlineSubtitle
    property string fact
    property string illustration
    property string onlineImage
    property alias emptyChoiceMessage: onboardChoice.emptyChoiceMessage

    background: Rectangle {
        color: onboardChoice.online ? Theme.white : Theme.pageTint
    }

    OnboardChoice {
        id: onboardChoice
    }

    ConnectivityStream {
        onValue: (connected) => onboardChoice.connectivityChanged(connected)
    }

    // The page of the installation's mode. It is made once the screen has its size: a page laid
    // out before that would keep the room its wrapped texts took at a narrower width.
    Loader {
        id: page
        anchors.fill: parent
    }

    Keys.onReturnPressed: if (!onboardChoice.online) onboardChoice.next()
    Keys.onEnterPressed: if (!onboardChoice.online) onboardChoice.next()
    Component.onCompleted: {
        if (onboardChoice.online)
            page.setSource("OnlineOnboardPage.qml", {
                choice: onboardChoice,
                title: Qt.binding(() => screen.screenTitle),
                subtitle: Qt.binding(() => screen.onlineSubtitle),
                fact: Qt.binding(() => screen.fact),
                image: Qt.binding(() => screen.onlineImage)
            })
        else
            page.setSource("OfflineOnboardPage.qml", {
                choice: onboardChoice,
                title: Qt.binding(() => screen.screenTitle),
                subtitle: Qt.binding(() => screen.offlineSubtitle),
                illustration: Qt.binding(() => screen.illustration)
            })
        onboardChoice.open()
        forceActiveFocus()
    }
}
