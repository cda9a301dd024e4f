import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora
import Velmora.Core

// The profile editor, 650 wide; not dismissed by a click outside. E-mail (filtered as typed,
// checked on Update Profile), the mobile number (greyed: it identifies the account), state and
// city drop-downs (the city list follows the state), address and date of birth. Cancel and the
// close button leave without changes; Update Profile (busy while saving) stores the details and
// closes with `updated`; a failure stays open (ProfileCubit says why in the message bar). An update
// that ends after the editor was closed is told in the message bar by ProfileCubit.
FadeInModal {
    id: dialog
    // From start() until the dialog begins to close: the outcome of an update is this editor's.
    property bool editing: false
    signal updated()

    objectName: "profileEditModal"
    maxWidth: 650
    width: Math.min(650, parent ? parent.width - 48 : 650)
    scrollable: true
    closePolicy: Popup.CloseOnEscape

    function start() {
        ProfileCubit.startEditing()
        emailField.text = ProfileCubit.email
        emailField.errorText = ""
        emailField.input.errorText = ""
        mobileField.errorText = ""
        mobileField.input.errorText = ""
        addressField.text = ProfileCubit.address
        editing = true
        open()
    }

    onAboutToHide: {
        editing = false
        ProfileCubit.stopEditing()
    }

    function submit() {
        const emailOk = emailField.validate()
        const mobileOk = mobileField.validate()
        if (emailOk && mobileOk)
            ProfileCubit.update(emailField.text, addressField.text)
    }

    Connections {
        target: ProfileCubit
        enabled: dialog.editing
        function onStateChanged() {
            if (ProfileCubit.status === ProfileCubit.Updated) {
                dialog.close()
                dialog.updated()
            }
        }
    }

    RowLayout {
        Layout.fillWidth: true
        Text {
            Layout.fillWidth: true
            text: Texts.editDetails
            color: Theme.darkText
            font.pixelSize: 22
            font.weight: Font.DemiBold
        }
        DialogCloseButton {
            objectName: "profileEditClose"
            onTapped: dialog.close()
        }
    }
    TextEditField {
        id: emailField
        objectName: "editEmail"
        horizontal: true
        label: Texts.email
        allowedCharacters: "[A-Za-z0-9@`|._!#$%&'*+/=?^{}~-]"
        maximumLength: 255
        checkMessage: ProfileCubit.emailError(text)
        field.objectName: "editEmailField"
    }
    TextEditField {
        id: mobileField
        objectName: "editMobile"
        horizontal: true
        label: Texts.mobileNumber
        editable: false
        text: ProfileCubit.mobile
        checkMessage: ProfileCubit.mobileError(text)
        Text {
            text: "Primary Identifier Cannot be Changed"
            color: Theme.greyText
            font.pixelSize: 12
        }
    }
    EditDropDown {
        objectName: "editState"
        label: Texts.state
        hint: Texts.selectState
        model: ProfileCubit.states
        chosen: ProfileCubit.chosenState
        onPicked: (value) => ProfileCubit.chooseState(value)
    }
    EditDropDown {
        objectName: "editCity"
        label: Texts.city
        hint: Texts.selectCity
        model: ProfileCubit.cities
        chosen: ProfileCubit.chosenCity
        onPicked: (value) => ProfileCubit.chooseCity(value)
    }
    TextEditField {
        id: addressField
        objectName: "editAddress"
        horizontal: true
        label: Texts.address
        field.objectName: "editAddressField"
    }
    EditDatePicker {
        objectName: "editDob"
        label: Texts.dob
        chosen: ProfileCubit.chosenDate
        hasDate: ProfileCubit.hasDate
        chosenText: ProfileCubit.chosenDateText
        onPicked: (value) => ProfileCubit.pickDate(value)
    }
    RowLayout {
        Layout.fillWidth: true
        Layout.topMargin: 8
        spacing: 16
        Item { Layout.fillWidth: true }
        CustomMaterialButton {
            objectName: "profileEditCancel"
            label: Texts.cancel
            backgroundColor: Theme.white
            labelColor: Theme.blue
            borderColor: Theme.blue
            onTapped: dialog.close()
        }
        CustomMaterialButton {
            objectName: "updateProfileButton"
            label: Texts.updateProfile
            loading: ProfileCubit.status === ProfileCubit.Updating
            onTapped: dialog.submit()
        }
    }
}
