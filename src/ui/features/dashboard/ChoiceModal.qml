import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora
import Velmora.Core

// The frame of the dialogs that change a stored choice (board, class, stream, language): an
// optional close button, an optional picture, the title, the options of `kind` and the Confirm
// button. It asks OnboardCubit for the options when it opens and reacts only to the states that
// arrive while it is open. It ends with `finished(result)`: true when a new choice was stored,
// false when the stored choice is unchanged, undefined when it was closed by its close button,
// by Escape or by a tap outside (where `dismissible` allows those).
FadeInModal {
    id: root
    property string kind          // "board", "class", "stream" or "language"
    property string title
    property string classNum      // the class whose options are asked for (streams)
    property bool showClose: true
    property bool showPicture: false
    property bool dismissible: true
    property int placeholders: 3
    property bool gridPlaceholders: false
    property string buttonLabel: Texts.table.confirm
    // After a failure the button ends the dialog (`cancelled`) instead of confirming.
    property bool cancelAfterFailure: false

    // The options as the loaded state carries them ({options, online, gridOptions}).
    property var loaded: null
    readonly property var options: loaded ? loaded.options : []
    property string selectedId
    property string initialId
    // A load or store failed; the options loaded so far stay.
    property bool failed: false

    signal finished(var result)
    // Confirm was pressed with a choice made.
    signal confirmed(string id)
    signal cancelled()
    signal updated()
    signal failure()

    // Listening to OnboardCubit: from just before the dialog shows until it ends.
    property bool active: false
    property bool done: false
    function finish(result) {
        if (done)
            return
        done = true
        active = false
        finished(result)
        close()
    }
    function optionName(id) {
        for (let i = 0; i < options.length; ++i)
            if (options[i].id === id)
                return options[i].name
        return ""
    }
    function offers(id) {
        for (let i = 0; i < options.length; ++i)
            if (options[i].id === id)
                return true
        return false
    }

    objectName: kind + "Modal"
    maxWidth: kind === "class" ? 720 : 560
    // As wide as allowed, so that class cells and tiles sit several to a row.
    implicitWidth: maxWidth
    scrollable: true
    closePolicy: dismissible ? (Popup.CloseOnEscape | Popup.CloseOnPressOutside) : Popup.NoAutoClose
    onAboutToShow: {
        active = true
        OnboardCubit.load(kind, classNum)
    }
    onClosed: finish(undefined)

    readonly property string loadedStateName: ({ board: "BoardLoadedState", class: "ClassLoadedState",
                                                 stream: "StreamLoadedState", language: "LanguageLoadedState" })[kind]
    Connections {
        target: OnboardCubit
        enabled: root.active
        function onStateChanged() {
            const name = OnboardCubit.stateName
            if (name === root.loadedStateName) {
                root.loaded = OnboardCubit.state
                root.failed = false
            } else if (name === "OnboardUpdatedState") {
                root.updated()
            } else if (name === "OnboardErrorState") {
                root.failed = true
                root.failure()
            }
        }
    }

    Item {
        Layout.fillWidth: true
        Layout.preferredHeight: 34
        CircularIconButton {
            objectName: root.kind + "ModalClose"
            anchors.right: parent.right
            visible: root.showClose
            icon: "close"
            iconSize: 18
            padding: 6
            color: Theme.darkText
            borderColor: Theme.borderGrey
            Accessible.name: "Close"
            onTapped: root.finish(undefined)
        }
    }
    AssetSvg {
        visible: root.showPicture
        Layout.alignment: Qt.AlignHCenter
        Layout.preferredWidth: 180
        Layout.preferredHeight: 120
        assetPath: "assets/images/svgs/app_detail_popup.svg"
    }
    Text {
        objectName: root.kind + "ModalTitle"
        Layout.fillWidth: true
        Layout.bottomMargin: 8
        text: root.title
        color: Theme.darkText
        font.pixelSize: 22
        font.weight: Font.DemiBold
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }

    // Placeholders until the first list arrives.
    Flow {
        Layout.fillWidth: true
        visible: root.loaded === null && !root.failed
        spacing: 15
        Repeater {
            model: root.placeholders
            ShimmerContainer {
                width: root.gridPlaceholders ? 120 : parent.width
                height: root.gridPlaceholders ? 80 : 64
            }
        }
    }

    ChoiceOptions {
        Layout.fillWidth: true
        visible: root.loaded !== null
        kind: root.kind
        loaded: root.loaded
        selectedId: root.selectedId
        onOptionSelected: (id) => root.selectedId = id
    }

    CustomMaterialButton {
        objectName: root.kind + "ModalConfirm"
        Layout.alignment: Qt.AlignHCenter
        Layout.topMargin: 12
        Layout.preferredWidth: 220
        label: root.buttonLabel
        onTapped: {
            if (root.cancelAfterFailure && root.failed)
                root.cancelled()
            else if (root.loaded !== null && root.selectedId !== "")
                root.confirmed(root.selectedId)
        }
    }
}
