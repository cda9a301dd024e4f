import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora
import Velmora.Core

// Shown when a registration names a pupil already registered on this PC: nothing was stored.
// The pupil may go on as that pupil (signed in, then the next onboarding step or the dashboard)
// or go back to the form. Escape goes back to the form.
FadeInModal {
    id: dialog

    objectName: "duplicatePupilModal"
    maxWidth: 480
    focus: true
    closePolicy: Popup.CloseOnEscape

    onAboutToShow: continueButton.forceActiveFocus()

    ColumnLayout {
        Layout.fillWidth: true
        Layout.preferredWidth: dialog.maxWidth - dialog.leftPadding - dialog.rightPadding
        spacing: 16

        Text {
            Layout.fillWidth: true
            text: qsTr("Already registered")
            color: Theme.darkText
            font.pixelSize: 22
            font.weight: Font.DemiBold
        }
        Text {
            objectName: "duplicatePupilMessage"
            Layout.fillWidth: true
            text: AuthCubit.message
            color: Theme.greyText
            font.pixelSize: 16
            wrapMode: Text.Wrap
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 16
            CustomMaterialButton {
                objectName: "duplicatePupilEdit"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                label: Texts.edit
                backgroundColor: Theme.white
                labelColor: Theme.blue
                borderColor: Theme.blue
                onTapped: dialog.close()
            }
            CustomMaterialButton {
                id: continueButton
                objectName: "duplicatePupilContinue"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                label: qsTr("Continue as %1").arg(AuthCubit.duplicateName)
                onTapped: {
                    dialog.close()
                    AuthCubit.signInDuplicate()
                }
                Keys.onReturnPressed: tapped()
                Keys.onEnterPressed: tapped()
            }
        }
    }
}
