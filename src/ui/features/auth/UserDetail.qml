import QtQuick
import QtQuick.Layouts
import Velmora
import Velmora.Core

// The registration form: name, roll number and mobile number (refused characters are dropped as
// they are typed, input beyond the limit is refused), the state and district choices, Sign Up
// and the link to the pupils already registered on this PC.
ColumnLayout {
    id: form
    property string chosenState: ""
    property string chosenDistrict: ""
    property var districts: []
    readonly property var rules: AuthCubit.inputRules

    signal signUp(var details)
    signal existingAccount()

    spacing: 18

    // Runs every check, shows each failing message under its input, and opens the confirmation
    // when all pass.
    function submit() {
        const checks = [nameField.validate(), rollField.validate(), mobileField.validate()]
        if (checks.every(ok => ok))
            signUp({ name: nameField.text.trim(), rollNumber: rollField.text, mobile: mobileField.text,
                     state: chosenState, district: chosenDistrict })
    }

    function focusFirstInput() { nameField.field.forceActiveFocus() }

    Connections {
        target: AuthCubit
        function onStateChanged() {
            const name = AuthCubit.stateName
            if (name === "AuthCityLoadingState") {
                form.chosenState = AuthCubit.state.state
            } else if (name === "AuthCityLoadedState") {
                form.chosenState = AuthCubit.state.state
                form.districts = AuthCubit.state.cities
                form.chosenDistrict = ""
            } else if (name === "AuthSelectedCityState") {
                form.chosenDistrict = AuthCubit.state.city
            }
        }
    }

    ZeltoLogo {
        Layout.alignment: Qt.AlignHCenter
        Layout.preferredHeight: 48
        Layout.preferredWidth: 200
    }

    Text {
        objectName: "userDetailTitle"
        Layout.alignment: Qt.AlignHCenter
        text: Texts.table.enter_details
        color: Theme.darkText
        font.pixelSize: 24
        font.weight: Font.DemiBold
    }

    TextFieldWidget {
        id: nameField
        objectName: "nameField"
        Layout.fillWidth: true
        label: Texts.table.your_name
        hint: Texts.table.name_hint
        required: true
        allowedCharacters: form.rules.name.characters
        maximumLength: form.rules.name.maxLength
        check: (text) => AuthCubit.checkName(text)
        onAccepted: form.submit()
    }

    TextFieldWidget {
        id: rollField
        objectName: "rollNumberField"
        Layout.fillWidth: true
        label: Texts.table.roll_number_label
        hint: Texts.table.roll_number_hint
        required: true
        allowedCharacters: form.rules.rollNumber.characters
        maximumLength: form.rules.rollNumber.maxLength
        inputMethodHints: Qt.ImhDigitsOnly
        check: (text) => AuthCubit.checkRollNumber(text)
        onAccepted: form.submit()
    }

    TextFieldWidget {
        id: mobileField
        objectName: "mobileField"
        Layout.fillWidth: true
        label: Texts.table.mobile_number_label
        hint: Texts.table.mobile_number_hint
        allowedCharacters: form.rules.mobile.characters
        maximumLength: form.rules.mobile.maxLength
        inputMethodHints: Qt.ImhDialableCharactersOnly
        check: (text) => AuthCubit.checkMobile(text)
        onAccepted: form.submit()
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 16

        ChoiceDropDown {
            objectName: "stateChoice"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            label: Texts.table.state
            hint: Texts.table.select_state
            model: AuthCubit.states
            chosen: form.chosenState
            onPicked: (value) => AuthCubit.chooseState(value)
        }
        ChoiceDropDown {
            objectName: "districtChoice"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            label: Texts.table.district
            hint: Texts.table.select_district
            model: form.districts
            chosen: form.chosenDistrict
            onPicked: (value) => AuthCubit.chooseDistrict(value)
        }
    }

    CustomMaterialButton {
        objectName: "signUpButton"
        Layout.fillWidth: true
        Layout.topMargin: 6
        label: Texts.table.signup
        verticalPadding: 16
        onTapped: form.submit()
    }

    ClickableText {
        objectName: "alreadyHaveAccount"
        Layout.alignment: Qt.AlignHCenter
        text: Texts.table.already_have_account
        color: Theme.blue
        onTapped: form.existingAccount()
    }
}
