import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora
import Velmora.Core

// The host-address screen of the classroom network: asks for the host PC's address, checks
// that its file service answers and starts over at the splash screen.
Page {
    id: screen
    property int routeKey: 0
    property var routeArgs: ({})
    objectName: "IPScreen"

    background: Rectangle {
        gradient: Gradient {
            orientation: Gradient.Vertical
            GradientStop { position: 0.0; color: Theme.skyBlue }
            GradientStop { position: 1.0; color: Theme.white }
        }
        // The radial glow behind the card.
        Rectangle {
            anchors.centerIn: parent
            width: Math.max(parent.width, parent.height) * 1.1
            height: width
            radius: width / 2
            gradient: Gradient {
                GradientStop { position: 0.0; color: Theme.glowBlue }
                GradientStop { position: 1.0; color: Theme.clearWhite }
            }
            opacity: 0.25
        }
    }

    readonly property bool loading: IPCubit.status === IPCubit.Loading

    function submit() {
        if (!ipField.validate())
            return
        IPCubit.submit(ipField.text.trim())
    }

    Connections {
        target: IPCubit
        function onStateChanged() {
            if (IPCubit.status === IPCubit.Error)
                MessageBar.show(IPCubit.message)
            else if (IPCubit.status === IPCubit.Loaded)
                AppRouter.replaceAll(Route.Splash)
        }
    }

    ScaleUpModal {
        id: card
        objectName: "ipCard"
        anchors.centerIn: parent
        width: Math.min(screen.width - 64, 560)
        padding: 40
        spacing: 12

        AnimatedIllustration {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: Math.min(240, screen.height * 0.28)
            Layout.preferredHeight: Layout.preferredWidth * 0.8
            asset: "assets/animations/network.json"
        }
        ColumnLayout {
            Layout.preferredWidth: 450
            Layout.maximumWidth: card.width - 2 * card.padding
            spacing: 12
            Text {
                text: Texts.ipAddress
                color: Theme.darkText
                font.pixelSize: 24
                font.weight: Font.DemiBold
            }
            Text {
                Layout.fillWidth: true
                text: Texts.ipAddressSubText
                color: Theme.greyText
                font.pixelSize: 15
                wrapMode: Text.WordWrap
            }
            TextFieldWidget {
                id: ipField
                objectName: "ipFieldWidget"
                Layout.fillWidth: true
                hint: "192.168.xx.xxx"
                allowedCharacters: "[0-9.]"
                maximumLength: 30
                checkMessage: text.trim() === "" ? Texts.emptyIP : ""
                field.objectName: "ipField"
                field.focus: true
                onAccepted: screen.submit()
            }
            CustomMaterialButton {
                objectName: "submitButton"
                Layout.fillWidth: true
                Layout.topMargin: 4
                label: Texts.submit
                loading: screen.loading
                onTapped: if (!screen.loading) screen.submit()
            }
        }
    }
}
