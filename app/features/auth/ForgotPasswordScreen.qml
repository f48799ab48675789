import QtQuick
import QtQuick.Layouts
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Auth

// A forgotten password in three steps on one page: ask for a code, enter it, set a new password.
AuthPage {
    id: screen
    objectName: "forgotPasswordScreen"

    property string email

    readonly property int step: state.step
    readonly property bool onRequest: step === ForgotPasswordScreenState.Request
    readonly property bool onVerify: step === ForgotPasswordScreenState.Verify
    readonly property bool onReset: step === ForgotPasswordScreenState.Reset
    readonly property string codeLength: String(state.codeLength)

    title: "بازیابی رمز عبور"
    onBack: {
        if (onRequest) {
            Router.pop()
            return
        }
        state.back()
    }

    ForgotPasswordScreenState {
        id: state
        onPasswordChanged: Router.pop()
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
        const field = onRequest ? identifierField : onVerify ? codeField : newPasswordField
        field.clearProblem()
        field.input.forceActiveFocus()
    }

    function submit() {
        if (state.busy)
            return
        const fields = onRequest ? [identifierField] : onVerify ? [codeField] : [newPasswordField, confirmationField]
        let valid = true
        for (const field of fields)
            valid = field.validate() && valid
        if (!valid)
            return
        if (onReset)
            state.reset(identifierField.text, newPasswordField.text)
        else if (onVerify)
            state.verify(identifierField.text, codeField.text)
        else
            state.request(identifierField.text)
    }

    StepDots {
        Layout.alignment: Qt.AlignHCenter
        Layout.bottomMargin: 8
        current: screen.step
    }
    Text {
        objectName: "forgotTitle"
        Layout.fillWidth: true
        text: screen.onRequest ? "رمزت را فراموش کردی؟" : screen.onVerify ? "کد را وارد کن" : "رمز تازه بساز"
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        font: CvThemeContext.textTheme.headlineSmall.font
        color: CvThemeContext.palette.text
    }
    Text {
        objectName: "forgotSubtitle"
        Layout.fillWidth: true
        Layout.bottomMargin: 8
        text: screen.onRequest
              ? (state.smsAllowed
                 ? "ایمیل یا شمارهٔ موبایل حسابت را بنویس. کد " + screen.codeLength + " رقمی به **ایمیلِ همان حساب** فرستاده می‌شود."
                 : "ایمیل حسابت را بنویس تا یک کد " + screen.codeLength + " رقمی برایت بفرستیم.")
              : screen.onVerify
                ? "کدی که به " + (state.maskedDestination !== "" ? state.maskedDestination : "ایمیل حسابت")
                  + " فرستادیم را وارد کن. اگر نرسید پوشهٔ اسپم را ببین."
                : "رمز تازه‌ات را دو بار بنویس."
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        font: CvThemeContext.textTheme.bodyMedium.font
        color: CvThemeContext.palette.textMuted
    }
    CvTextField {
        id: identifierField
        objectName: "resetIdentifierField"
        Layout.fillWidth: true
        visible: screen.onRequest
        label: state.smsAllowed ? "ایمیل یا شمارهٔ موبایل" : "ایمیل حساب"
        leftToRight: true
        text: screen.email.trim()
        inputMethodHints: state.smsAllowed ? Qt.ImhNoPredictiveText : (Qt.ImhEmailCharactersOnly | Qt.ImhNoPredictiveText)
        validator: text => SignInRules.resetIdentifierProblem(text, state.smsAllowed)
        onSubmitted: screen.submit()
        Component.onCompleted: input.forceActiveFocus()
    }
    CvTextField {
        id: codeField
        objectName: "resetCodeField"
        Layout.fillWidth: true
        visible: screen.onVerify
        label: "کد " + screen.codeLength + " رقمی"
        leftToRight: true
        text: state.code
        horizontalAlignment: TextInput.AlignHCenter
        font.family: "Poppins"
        font.pixelSize: 24
        font.letterSpacing: 8
        maximumLength: state.codeLength
        inputMethodHints: Qt.ImhDigitsOnly
        inputValidator: LatinDigitsValidator {}
        validator: text => SignInRules.resetCodeProblem(text, state.codeLength)
        input.onTextEdited: state.setCode(codeField.text)
        onSubmitted: screen.submit()
    }
    CvPasswordField {
        id: newPasswordField
        objectName: "newPasswordField"
        Layout.fillWidth: true
        visible: screen.onReset
        label: "رمز عبور تازه"
        helpText: "حداقل ۶ کاراکتر"
        validator: SignInRules.resetPasswordProblem
        onSubmitted: confirmationField.input.forceActiveFocus()
    }
    CvPasswordField {
        id: confirmationField
        objectName: "confirmationField"
        Layout.fillWidth: true
        visible: screen.onReset
        label: "تکرار رمز عبور"
        validator: text => SignInRules.confirmationProblem(newPasswordField.text, text)
        onSubmitted: screen.submit()
    }
    ErrorBox {
        Layout.fillWidth: true
        text: state.errorText
    }
    CvButton {
        objectName: "resetSubmit"
        Layout.fillWidth: true
        Layout.topMargin: 4
        label: screen.onRequest ? "ارسال کد" : screen.onVerify ? "تأیید کد" : "ثبت رمز تازه"
        busy: state.busy
        onClicked: screen.submit()
    }
    CvButton {
        objectName: "resetResend"
        Layout.alignment: Qt.AlignHCenter
        kind: "text"
        visible: screen.onVerify
        enabled: !state.busy
        label: "ارسال دوبارهٔ کد"
        onClicked: state.request(identifierField.text)
    }
}
