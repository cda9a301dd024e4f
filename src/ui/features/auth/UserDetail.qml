import QtQuick
import QtQuick.Layouts
import Velmora
import Velmora.Core

// The registration form: name, roll number and mobile number (refused characters are dropped as
// they are typed, input beyond the limit is refused), the state and district choices, Sign Up
// and the link to the pupils already registered on this PC.
ColumnLayout {
    id: form
    readonly property var rules: AuthCubit.inputRules

    signal signUp(var details)
    signal existingAccount()

    spacing: 18

    // Runs every check, shows each failing message under its input, and opens the confirmation
    // when all pass.
    function submit() {
        // Each check runs, so every failing input shows its message at once.
        const nameOk = nameField.validate()
        const rollOk = rollField.validate()
        const mobileOk = mobileField.validate()
        if (nameOk && rollOk && mobileOk)
            signUp({ name: nameField.text.trim(), rollNumber: rollField.text, mobile: mobileField.text,
                     state: AuthCubit.chosenState, district: AuthCubit.chosenDistrict })
    }

    function focusFirstInput() { nameField.field.forceActiveFocus() }

    ZeltoLogo {
        Layout.alignment: Qt.AlignHCenter
        Layout.preferredHeight: 48
        Layout.preferredWidth: 200
    }

    Text {
        objectName: "userDetailTitle"
        Layout.alignment: Qt.AlignHCenter
        text: Texts.enterDetails
        color: Theme.darkText
        font.pixelSize: 24
        font.weight: Font.DemiBold
    }

    TextFieldWidget {
        id: nameField
        objectName: "nameField"
        Layout.fillWidth: true
        label: Texts.yourName
        hint: Texts.nameHint
        required: true
        allowedCharacters: form.rules.name.characters
        maximumLength: form.rules.name.maxLength
        checkMessage: AuthCubit.checkName(text)
        onAccepted: form.submit()
    }

    TextFieldWidget {
        id: rollField
        objectName: "rollNumberField"
        Layout.fillWidth: true
        label: Texts.rollNumberLabel
        hint: Texts.rollNumberHint
        required: true
        allowedCharacters: form.rules.rollNumber.characters
        maximumLength: form.rules.rollNumber.maxLength
        inputMethodHints: Qt.ImhDigitsOnly
        checkMessage: AuthCubit.checkRollNumber(text)
        onAccepted: form.submit()
    }

    TextFieldWidget {
        id: mobileField
        objectName: "mobileField"
        Layout.fillWidth: true
        label: Texts.mobileNumberLabel
        hint: Texts.mobileNumberHint
        allowedCharacters: form.rules.mobile.characters
        maximumLength: form.rules.mobile.maxLength
        inputMethodHints: Qt.ImhDialableCharactersOnly
        checkMessage: AuthCubit.checkMobile(text)
        onAccepted: form.submit()
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 16

        ChoiceDropDown {
            objectName: "stateChoice"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            label: Texts.state
            hint: Texts.selectState
            model: AuthCubit.states
            chosen: AuthCubit.chosenState
            onPicked: (value) => AuthCubit.chooseState(value)
        }
        ChoiceDropDown {
            objectName: "districtChoice"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            label: Texts.district
            hint: Texts.selectDistrict
            model: AuthCubit.districts
            chosen: AuthCubit.chosenDistrict
            onPicked: (value) => AuthCubit.chooseDistrict(value)
        }
    }

    CustomMaterialButton {
        objectName: "signUpButton"
        Layout.fillWidth: true
        Layout.topMargin: 6
        label: Texts.signup
        verticalPadding: 16
        onTapped: form.submit()
    }

    ClickableText {
        objectName: "alreadyHaveAccount"
        Layout.alignment: Qt.AlignHCenter
        text: Texts.alreadyHaveAccount
        color: Theme.blue
        onTapped: form.existingAccount()
    }
}
