import QtQuick
import QtQuick.Layouts
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Auth

// Sign-in and sign-up on one page: the identifier first, then the password or the new account's
// fields, as the service says; a mobile number may go on to a code by SMS.
AuthPage {
    id: screen
    objectName: "loginScreen"

    readonly property bool onIdentifier: state.step === LoginScreenState.Identifier
    readonly property bool onPassword: state.step === LoginScreenState.Password
    readonly property bool onSignup: state.step === LoginScreenState.Signup

    backShown: !onIdentifier
    onBack: {
        state.back()
        passwordField.text = ""
        for (const field of [passwordField, firstNameField, lastNameField, emailField])
            field.clearProblem()
    }

    LoginScreenState {
        id: state
        onStepChanged: focusLater.restart()
    }
    // The step's fields are shown only once their bindings have followed the step.
    Timer {
        id: focusLater
        interval: 0
        onTriggered: screen.focusStep()
    }

    // The step's first field, once it is shown.
    function focusStep() {
        (onSignup ? firstNameField : onPassword ? passwordField : identifierField).input.forceActiveFocus()
    }

    function submit() {
        if (state.busy)
            return
        if (onIdentifier) {
            state.submitIdentifier(identifierField.text)
            return
        }
        const fields = onPassword ? [passwordField] : [firstNameField, lastNameField, emailField, passwordField]
        let valid = true
        for (const field of fields)
            valid = field.validate() && valid
        if (!valid)
            return
        if (onPassword)
            state.submitPassword(identifierField.text, passwordField.text)
        else
            state.submitSignup(identifierField.text, firstNameField.text, lastNameField.text, emailField.text,
                               passwordField.text)
    }

    CvBrandMark {
        Layout.alignment: Qt.AlignHCenter
        size: 72
    }
    Text {
        Layout.fillWidth: true
        text: "ورود یا ثبت‌نام"
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        font: CvThemeContext.textTheme.headlineSmall.font
        color: CvThemeContext.palette.text
    }
    Text {
        Layout.fillWidth: true
        Layout.bottomMargin: 8
        text: "برای عضویت شمارهٔ موبایل خود را وارد کنید. اگر از قبل با ایمیل یا نام کاربری حساب دارید، همان را بزنید."
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        font: CvThemeContext.textTheme.bodyMedium.font
        color: CvThemeContext.palette.textMuted
    }
    CvTextField {
        id: identifierField
        objectName: "identifierField"
        Layout.fillWidth: true
        label: "شمارهٔ موبایل، ایمیل یا نام کاربری"
        leftToRight: true
        enabled: screen.onIdentifier
        validator: SignInRules.identifierProblem
        onSubmitted: screen.submit()
        Component.onCompleted: input.forceActiveFocus()
    }
    CvTextField {
        id: firstNameField
        objectName: "firstNameField"
        Layout.fillWidth: true
        visible: screen.onSignup
        label: "نام"
        validator: SignInRules.firstNameProblem
        onSubmitted: lastNameField.input.forceActiveFocus()
    }
    CvTextField {
        id: lastNameField
        objectName: "lastNameField"
        Layout.fillWidth: true
        visible: screen.onSignup
        label: "نام خانوادگی"
        validator: SignInRules.lastNameProblem
        onSubmitted: emailField.input.forceActiveFocus()
    }
    CvTextField {
        id: emailField
        objectName: "emailField"
        Layout.fillWidth: true
        visible: screen.onSignup
        label: "ایمیل"
        helpText: "بازیابی رمز عبور با همین ایمیل انجام می‌شود."
        leftToRight: true
        inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoPredictiveText
        validator: SignInRules.emailProblem
        onSubmitted: passwordField.input.forceActiveFocus()
    }
    // One password for both steps; on the sign-up step it comes after the e-mail.
    CvPasswordField {
        id: passwordField
        objectName: "passwordField"
        Layout.fillWidth: true
        visible: !screen.onIdentifier
        label: "رمز عبور"
        helpText: screen.onSignup ? "حداقل ۶ کاراکتر" : ""
        validator: screen.onSignup ? SignInRules.newPasswordProblem : SignInRules.passwordProblem
        onSubmitted: screen.submit()
    }
    ErrorBox {
        Layout.fillWidth: true
        text: state.errorText
    }
    CvButton {
        objectName: "loginSubmit"
        Layout.fillWidth: true
        Layout.topMargin: 4
        label: state.actionLabel
        busy: state.busy
        onClicked: screen.submit()
    }
    CvButton {
        objectName: "loginWithOtp"
        Layout.fillWidth: true
        kind: "outlined"
        visible: screen.onPassword && state.otpOffered
        enabled: !state.busy
        icon: "sms"
        label: "ورود با کد پیامکی"
        onClicked: state.requestOtp(identifierField.text)
    }
    CvButton {
        objectName: "forgotPassword"
        Layout.alignment: Qt.AlignHCenter
        kind: "text"
        visible: screen.onPassword
        enabled: !state.busy
        label: "رمز عبور را فراموش کرده‌ام"
        onClicked: Router.push(state.forgotLocation(identifierField.text))
    }
}
