import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Auth

// The code sent by SMS: typed, pasted from the clipboard or taken from an incoming message, and
// verified as soon as it is complete. A new number then gives its profile here.
AuthPage {
    id: screen
    objectName: "otpScreen"

    property string mobile
    property string masked
    property int retryAfter: 120
    property string devCode

    onBack: Router.pop()

    OtpScreenState {
        id: state
        mobile: screen.mobile
        retryAfter: screen.retryAfter
        devCode: screen.devCode
        onProfileStepChanged: focusLater.restart()
    }
    // The profile's fields are shown only once their bindings have followed the step.
    Timer {
        id: focusLater
        interval: 0
        onTriggered: firstNameField.input.forceActiveFocus()
    }

    function complete() {
        if (!state.busy)
            state.complete(firstNameField.text, lastNameField.text, emailField.text, passwordField.text)
    }

    Text {
        Layout.fillWidth: true
        text: "کد تأیید"
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        font: CvThemeContext.textTheme.headlineSmall.font
        color: CvThemeContext.palette.text
    }
    Text {
        Layout.fillWidth: true
        Layout.bottomMargin: 8
        text: "کد ورود به " + screen.masked + " ارسال شد"
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        font: CvThemeContext.textTheme.bodyMedium.font
        color: CvThemeContext.palette.textMuted
    }
    CvTextField {
        id: codeField
        objectName: "codeField"
        Layout.fillWidth: true
        leftToRight: true
        enabled: !state.profileStep
        text: state.code
        horizontalAlignment: TextInput.AlignHCenter
        font.family: "Poppins"
        font.pixelSize: 26
        font.letterSpacing: 12
        maximumLength: state.codeLength
        hint: "—".repeat(state.codeLength)
        inputMethodHints: Qt.ImhDigitsOnly
        inputValidator: LatinDigitsValidator { digitsOnly: true }
        input.onTextEdited: state.codeEdited(codeField.text)
        onSubmitted: if (!state.busy) state.verify()
        Component.onCompleted: input.forceActiveFocus()
    }
    CvTextField {
        id: firstNameField
        objectName: "firstNameField"
        Layout.fillWidth: true
        visible: state.profileStep
        label: "نام"
        onSubmitted: lastNameField.input.forceActiveFocus()
    }
    CvTextField {
        id: lastNameField
        objectName: "lastNameField"
        Layout.fillWidth: true
        visible: state.profileStep
        label: "نام خانوادگی"
        onSubmitted: emailField.input.forceActiveFocus()
    }
    CvTextField {
        id: emailField
        objectName: "emailField"
        Layout.fillWidth: true
        visible: state.profileStep
        label: "ایمیل"
        helpText: "بازیابی رمز عبور با همین ایمیل انجام می‌شود."
        leftToRight: true
        inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoPredictiveText
        onSubmitted: passwordField.input.forceActiveFocus()
    }
    CvPasswordField {
        id: passwordField
        objectName: "passwordField"
        Layout.fillWidth: true
        visible: state.profileStep
        label: "رمز عبور"
        helpText: "حداقل ۶ کاراکتر"
        onSubmitted: screen.complete()
    }
    Rectangle {
        objectName: "devCodeBox"
        Layout.fillWidth: true
        visible: screen.devCode !== ""
        implicitHeight: devCodeText.implicitHeight + 20
        radius: 10
        color: Qt.alpha(CvThemeContext.palette.secondary, 0.12)

        Text {
            id: devCodeText
            objectName: "devCodeText"
            anchors.centerIn: parent
            width: parent.width - 24
            text: "حالت توسعه — کد: " + screen.devCode
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            color: CvThemeContext.palette.secondary
            font.pixelSize: 13 * CvTextScale.factor
        }
    }
    Text {
        objectName: "otpError"
        Layout.fillWidth: true
        visible: state.errorText !== ""
        text: state.errorText
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        color: CvThemeContext.colorScheme.error
        font.pixelSize: 13 * CvTextScale.factor
    }
    CvButton {
        objectName: "otpSubmit"
        Layout.fillWidth: true
        Layout.topMargin: 4
        label: state.actionLabel
        busy: state.busy
        onClicked: state.profileStep ? screen.complete() : state.verify()
    }
    CvButton {
        objectName: "otpResend"
        Layout.alignment: Qt.AlignHCenter
        kind: "text"
        visible: !state.profileStep
        enabled: state.secondsLeft < 1 && !state.busy
        label: state.resendLabel
        onClicked: state.resend()
    }
}
