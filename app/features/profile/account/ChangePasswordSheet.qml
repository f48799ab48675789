import QtQuick
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Profile

// The sheet that changes the password: the current one and the new one twice, checked only when
// sent. Opened by AccountSheets.showChangePasswordSheet.
CvBottomSheet {
    id: sheet
    objectName: "changePasswordSheet"

    readonly property string heading: "تغییر رمز عبور"
    readonly property string currentLabel: "رمز فعلی"
    readonly property string newLabel: "رمز جدید"
    readonly property string repeatLabel: "تکرار رمز جدید"
    readonly property string note: "بعد از تغییر رمز، از همهٔ دستگاه‌های دیگر خارج می‌شوی."
    readonly property string submitLabel: "تغییر رمز"

    readonly property ChangePasswordForm form: ChangePasswordForm {
        onChanged: sheet.close()
    }

    function submit() {
        sheet.form.submit(currentField.text, newField.text, repeatField.text)
        currentField.validate()
        newField.validate()
        repeatField.validate()
    }

    onClosed: sheet.form.sheetClosed()

    Column {
        x: 16
        width: parent.width - 32
        bottomPadding: 16 + Qt.inputMethod.keyboardRectangle.height // qmllint disable type

        Text {
            width: parent.width
            bottomPadding: 16
            text: sheet.heading
            textFormat: Text.PlainText
            font: CvThemeContext.textTheme.titleSmall.font
            color: CvThemeContext.palette.text
        }
        CvPasswordField {
            id: currentField
            objectName: "currentPassword"
            width: parent.width
            label: sheet.currentLabel
            validator: () => sheet.form.currentError
            onSubmitted: sheet.submit()
        }
        Item { width: 1; height: 12 }
        CvPasswordField {
            id: newField
            objectName: "newPassword"
            width: parent.width
            label: sheet.newLabel
            validator: () => sheet.form.newError
            onSubmitted: sheet.submit()
        }
        Item { width: 1; height: 12 }
        CvPasswordField {
            id: repeatField
            objectName: "repeatPassword"
            width: parent.width
            label: sheet.repeatLabel
            validator: () => sheet.form.repeatError
            onSubmitted: sheet.submit()
        }
        Item { width: 1; height: 16 }
        Text {
            width: parent.width
            bottomPadding: 16
            text: sheet.note
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: CvThemeContext.textTheme.bodySmall.font
            color: CvThemeContext.palette.textMuted
        }
        CvButton {
            objectName: "changePasswordSubmit"
            width: parent.width
            label: sheet.submitLabel
            busy: sheet.form.busy
            onClicked: sheet.submit()
        }
        Item { width: 1; height: 8 }
    }
}
