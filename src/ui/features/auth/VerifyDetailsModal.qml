import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora
import Velmora.Core

// Confirmation before a registration is saved: the details in a two-column table ("-" for an
// empty optional value), the note that name and roll number cannot be changed later, Edit
// (back to the form as it was) and Proceed (sign the pupil in, then the drive check and the
// next onboarding step). Enter proceeds, Escape closes.
FadeInModal {
    id: dialog

    // One line of the table: the label on the left, the value (named as the line) on the right.
    component DetailRow: RowLayout {
        property string label
        property string value
        property string valueName
        Layout.fillWidth: true
        spacing: 24
        Text {
            Layout.preferredWidth: 150
            text: parent.label
            color: Theme.greyText
            font.pixelSize: 16
        }
        Text {
            objectName: parent.valueName
            Layout.fillWidth: true
            text: parent.value
            color: Theme.darkText
            font.pixelSize: 16
            font.weight: Font.Medium
            elide: Text.ElideRight
        }
    }
    property var details: ({})
    property bool proceeding: false

    objectName: "verifyDetailsModal"
    maxWidth: 520
    focus: true
    closePolicy: Popup.CloseOnEscape

    function proceed() {
        if (proceeding)
            return
        proceeding = true
        AuthCubit.registerPupil(details.name, details.rollNumber, details.mobile, details.state, details.district)
        dialog.close()
    }

    // Focus moves in before the dialog has grown, so Enter works at once.
    onAboutToShow: {
        proceeding = false
        proceedButton.forceActiveFocus()
    }

    ColumnLayout {
        Layout.fillWidth: true
        Layout.preferredWidth: dialog.maxWidth - dialog.leftPadding - dialog.rightPadding
        spacing: 16
        Keys.onReturnPressed: dialog.proceed()
        Keys.onEnterPressed: dialog.proceed()

        RowLayout {
            Layout.fillWidth: true
            Text {
                Layout.fillWidth: true
                text: Texts.checkDetails
                color: Theme.darkText
                font.pixelSize: 22
                font.weight: Font.DemiBold
            }
            DialogCloseButton {
                objectName: "verifyDetailsClose"
                onTapped: dialog.close()
            }
        }

        DetailRow { label: Texts.name; value: dialog.details.name || ""; valueName: "verifyValue_name" }
        DetailRow { label: Texts.rollNumber; value: dialog.details.rollNumber || ""; valueName: "verifyValue_roll_number" }
        DetailRow { label: Texts.mobileNumber; value: AuthCubit.shownOrDash(dialog.details.mobile || ""); valueName: "verifyValue_mobile_number" }
        DetailRow { label: Texts.state; value: AuthCubit.shownOrDash(dialog.details.state || ""); valueName: "verifyValue_state" }
        DetailRow { label: Texts.district; value: AuthCubit.shownOrDash(dialog.details.district || ""); valueName: "verifyValue_district" }

        Text {
            Layout.fillWidth: true
            text: Texts.checkDetailsHint
            color: Theme.greyText
            font.pixelSize: 14
            wrapMode: Text.Wrap
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 16
            CustomMaterialButton {
                objectName: "verifyEdit"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                label: Texts.edit
                backgroundColor: Theme.white
                labelColor: Theme.blue
                borderColor: Theme.blue
                onTapped: dialog.close()
            }
            CustomMaterialButton {
                id: proceedButton
                objectName: "verifyProceed"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                label: Texts.proceed
                loading: dialog.proceeding
                onTapped: dialog.proceed()
            }
        }
    }
}
