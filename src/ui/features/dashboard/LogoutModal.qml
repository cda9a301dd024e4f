import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora
import Velmora.Core

// Asks whether to sign out. Yes signs out (LogoutCubit) and, when that worked, the program starts
// over at the splash screen; a failure shows its text in a message bar while the dialog is still
// shown.
FadeInModal {
    id: root

    objectName: "logoutModal"
    maxWidth: 440

    CircularIconButton {
        objectName: "logoutModalClose"
        Layout.alignment: Qt.AlignRight
        icon: "close"
        iconSize: 18
        padding: 6
        color: Theme.darkText
        borderColor: Theme.borderGrey
        Accessible.name: "Close"
        onTapped: root.close()
    }
    AssetSvg {
        Layout.alignment: Qt.AlignHCenter
        Layout.preferredWidth: 120
        Layout.preferredHeight: 120
        assetPath: "assets/images/svgs/logout_rounded.svg"
    }
    Text {
        Layout.fillWidth: true
        text: Texts.logoutHeading
        color: Theme.darkText
        font.pixelSize: 22
        font.weight: Font.DemiBold
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }
    Text {
        Layout.fillWidth: true
        text: Texts.logoutSubHeading
        color: Theme.greyText
        font.pixelSize: 16
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }
    RowLayout {
        Layout.alignment: Qt.AlignHCenter
        Layout.topMargin: 12
        spacing: 16
        CustomMaterialButton {
            objectName: "logoutCancel"
            Layout.preferredWidth: 150
            label: Texts.cancel
            backgroundColor: Theme.white
            labelColor: Theme.blue
            borderColor: Theme.blue
            onTapped: root.close()
        }
        CustomMaterialButton {
            objectName: "logoutYes"
            Layout.preferredWidth: 150
            label: Texts.yes
            onTapped: LogoutCubit.logout()
        }
    }

    Connections {
        target: LogoutCubit
        function onStateChanged() {
            if (LogoutCubit.status === LogoutCubit.Failed && root.visible)
                MessageBar.show(LogoutCubit.message)
        }
    }
}
