pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora
import Velmora.Core

// The frame of the dialogs that change a stored choice (board, class, stream, language): an
// optional close button, an optional picture, the title, the options of `kind` and the Confirm
// button. Its ChoiceDialog loads the options when it opens, stores the choice and says how the
// dialog ends (`finished`). A dialog that cannot be closed still can once its list failed or is
// empty: it says so and offers to try again.
FadeInModal {
    id: root
    property alias kind: dialogState.kind
    property alias classNum: dialogState.classNum
    property string title
    property bool showClose: true
    property bool showPicture: false
    property bool dismissible: true
    property int placeholders: 3
    property bool gridPlaceholders: false
    property string buttonLabel: Texts.confirm
    readonly property ChoiceDialog choice: dialogState
    // Nothing to choose: the list failed to load or holds nothing.
    readonly property bool stuck: dialogState.empty || (dialogState.failed && dialogState.layout === ChoiceDialog.NoList)

    signal finished(int result)

    objectName: dialogState.kindName + "Modal"
    maxWidth: dialogState.kind === Onboarding.Class ? 720 : 560
    // As wide as allowed, so that class cells and tiles sit several to a row.
    implicitWidth: maxWidth
    scrollable: true
    closePolicy: dismissible || stuck ? (Popup.CloseOnEscape | Popup.CloseOnPressOutside) : Popup.NoAutoClose
    onAboutToShow: dialogState.open()
    onClosed: dialogState.dismiss()

    ChoiceDialog {
        id: dialogState
        onFinished: (result) => {
            root.finished(result)
            root.close()
        }
    }

    Item {
        Layout.fillWidth: true
        Layout.preferredHeight: 34
        CircularIconButton {
            objectName: dialogState.kindName + "ModalClose"
            anchors.right: parent.right
            visible: root.showClose || root.stuck
            icon: "close"
            iconSize: 18
            padding: 6
            color: Theme.darkText
            borderColor: Theme.borderGrey
            Accessible.name: qsTr("Close")
            onTapped: dialogState.dismiss()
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
        objectName: dialogState.kindName + "ModalTitle"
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
        visible: dialogState.layout === ChoiceDialog.NoList && !dialogState.failed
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
        visible: dialogState.layout !== ChoiceDialog.NoList && !dialogState.empty
        choice: dialogState
    }

    // Nothing to offer: say so, and offer to try again.
    Text {
        objectName: dialogState.kindName + "ModalEmpty"
        Layout.fillWidth: true
        visible: root.stuck
        text: dialogState.failed ? qsTr("The choices could not be loaded.") : qsTr("There is nothing to choose from here yet.")
        color: Theme.greyText
        font.pixelSize: 16
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }

    CustomMaterialButton {
        objectName: dialogState.kindName + (root.stuck ? "ModalRetry" : "ModalConfirm")
        Layout.alignment: Qt.AlignHCenter
        Layout.topMargin: 12
        Layout.preferredWidth: 220
        label: root.stuck ? qsTr("Try again") : root.buttonLabel
        loading: dialogState.busy
        onTapped: root.stuck ? dialogState.reload() : dialogState.confirm()
    }
}
