import QtQuick
import QtQuick.Controls
import Velmora
import Velmora.Core

// One onboarding step (board, class, stream or language): the layout of the mode, its body, the
// options fetched on every connectivity report of a connection, the highlight, storing the
// choice and moving on once it is stored.
Page {
    id: screen
    property int routeKey: 0
    property var routeArgs: ({})

    // Set by the four screens.
    property string kind
    property string screenTitle
    property string offlineSubtitle
    property string onlineSubtitle
    property string fact
    property string illustration
    property string onlineImage
    property string emptyChoiceMessage

    readonly property bool onlineMode: OnboardNavigation.online
    readonly property string loadedStateName: ({ board: "BoardLoadedState", class: "ClassLoadedState",
                                                 stream: "StreamLoadedState", language: "LanguageLoadedState" })[kind]

    property var options: []
    property var gridOptions: []
    property string highlighted: ""
    property bool bodyEmpty: false
    property bool loading: false
    // A store of this screen is under way: its outcome moves on or shows a message.
    property bool storing: false
    property string storingId: ""

    background: Rectangle { color: screen.onlineMode ? "white" : "#FFF6F8FB" }

    function takeState() {
        const name = OnboardCubit.stateName
        if (name === loadedStateName) {
            options = OnboardCubit.state.options
            gridOptions = OnboardCubit.state.gridOptions
            bodyEmpty = false
            loading = false
            if (options.length > 0 || kind === "language")
                highlighted = OnboardCubit.preselection(kind)
        } else if (name === "OnboardLoadingState") {
            loading = true
        } else if (name === "OnboardErrorState") {
            loading = false
            if (storing) {
                // A failed store leaves the list and the highlight as they were.
                storing = false
                MessageBar.show(OnboardCubit.state.message)
            } else {
                bodyEmpty = true
            }
        } else if (name === "OnboardUpdatedState" && storing) {
            storing = false
            if (onlineMode)
                OnboardNavigation.nextOnline(kind, storingId)
            else
                OnboardNavigation.nextOffline(kind, storingId)
        }
    }

    function store(id, name) {
        storing = true
        storingId = id
        if (kind === "stream" && onlineMode)
            OnboardCubit.store(id, kind, OnboardCubit.pupilClassNumber(), name)
        else
            OnboardCubit.store(id, kind)
    }

    // Offline Next: store the highlighted option.
    function next() {
        if (storing)
            return
        if (highlighted === "")
            MessageBar.show(emptyChoiceMessage)
        else
            store(highlighted, "")
    }

    // Online tile: highlight it and move on at once.
    function chooseTile(option) {
        if (storing)
            return
        highlighted = option.id
        if (option.id === "")
            MessageBar.show(emptyChoiceMessage)
        else
            store(option.id, option.name)
    }

    function choose(id) {
        highlighted = id
        OnboardCubit.markSelected()
    }

    Connections {
        target: OnboardCubit
        function onStateChanged() { screen.takeState() }
    }

    ConnectivityStream {
        onValue: (connected) => {
            if (connected)
                OnboardCubit.load(screen.kind)
        }
    }

    Loader {
        anchors.fill: parent
        sourceComponent: screen.onlineMode ? onlineLayout : offlineLayout
    }

    Component {
        id: offlineLayout
        OfflineOnboardLayout {
            title: screen.screenTitle
            subtitle: screen.offlineSubtitle
            illustration: screen.illustration
            OfflineOptionsBody {
                anchors.fill: parent
                anchors.margins: 28
                kind: screen.kind
                options: screen.options
                gridOptions: screen.gridOptions
                highlighted: screen.highlighted
                loading: screen.loading
                empty: screen.bodyEmpty
                busy: screen.storing
                onChoose: (id) => screen.choose(id)
                onNext: screen.next()
                onBack: OnboardNavigation.backOffline(screen.kind)
            }
        }
    }

    Component {
        id: onlineLayout
        OnlineOnboardLayout {
            title: screen.screenTitle
            subtitle: screen.onlineSubtitle
            fact: screen.fact
            image: screen.onlineImage
            showBack: screen.kind !== "board" && OnboardStep.value >= 1
            onBack: OnboardNavigation.backOnline(screen.kind)
            OnlineOptionsBody {
                anchors.fill: parent
                kind: screen.kind
                options: screen.options
                highlighted: screen.highlighted
                empty: screen.bodyEmpty
                onChoose: (option) => screen.chooseTile(option)
            }
        }
    }

    Keys.onReturnPressed: if (!onlineMode) next()
    Keys.onEnterPressed: if (!onlineMode) next()
    Component.onCompleted: forceActiveFocus()
}
