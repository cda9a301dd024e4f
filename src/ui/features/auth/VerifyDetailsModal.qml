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
                text: Texts.table.check_details
                color: Theme.darkText
                font.pixelSize: 22
                font.weight: Font.DemiBold
            }
            DialogCloseButton {
                objectName: "verifyDetailsClose"
                onTapped: dialog.close()
            }
        }

        Repeater {
            model: [
                { key: "name", value: dialog.details.name || "" },
                { key: "roll_number", value: dialog.details.rollNumber || "" },
                { key: "mobile_number", value: AuthCubit.shownOrDash(dialog.details.mobile || "") },
                { key: "state", value: AuthCubit.shownOrDash(dialog.details.state || "") },
                { key: "district", value: AuthCubit.shownOrDash(dialog.details.district || "") },
            ]
            delegate: RowLayout {
                Layout.fillWidth: true
                spacing: 24
                Text {
                    Layout.preferredWidth: 150
                    text: Texts.table[modelData.key]
                    color: Theme.greyText
                    font.pixelSize: 16
                }
                Text {
                    objectName: "verifyValue_" + modelData.key
                    Layout.fillWidth: true
                    text: modelData.value
                    color: Theme.darkText
                    font.pixelSize: 16
                    font.weight: Font.Medium
                    elide: Text.ElideRight
                }
            }
        }

        Text {
            Layout.fillWidth: true
            text: Texts.table.check_details_hint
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
                label: Texts.table.edit
                backgroundColor: "white"
                labelColor: Theme.blue
                borderColor: Theme.blue
                onTapped: dialog.close()
            }
            CustomMaterialButton {
                id: proceedButton
                objectName: "verifyProceed"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                label: Texts.table.proceed
                loading: dialog.proceeding
                onTapped: dialog.proceed()
            }
        }
    }
}
