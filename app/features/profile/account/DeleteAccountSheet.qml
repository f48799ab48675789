import QtQuick
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Profile

// The sheet that deletes the account for good: a warning, the password and a box to tick before
// the button works. Opened by AccountSheets.showDeleteAccountSheet.
CvBottomSheet {
    id: sheet
    objectName: "deleteAccountSheet"

    readonly property string heading: "حذف حساب کاربری"
    readonly property string warning: "حساب، پلی‌لیست‌ها، علاقه‌مندی‌ها و تاریخچه‌ات برای همیشه پاک می‌شود. این کار برگشت‌پذیر نیست."
    readonly property string passwordLabel: "رمز عبور برای تأیید"
    readonly property string acknowledgement: "می‌دانم که این کار برگشت‌پذیر نیست."
    readonly property string submitLabel: "حذف همیشگی حساب"

    readonly property DeleteAccountForm form: DeleteAccountForm {
        onDeleted: sheet.close()
    }

    onClosed: sheet.form.sheetClosed()

    Column {
        x: 16
        width: parent.width - 32
        bottomPadding: 16 + Qt.inputMethod.keyboardRectangle.height // qmllint disable type

        Text {
            width: parent.width
            bottomPadding: 12
            text: sheet.heading
            textFormat: Text.PlainText
            font: CvThemeContext.textTheme.titleSmall.font
            color: CvThemeContext.palette.accent
        }
        Text {
            width: parent.width
            bottomPadding: 16
            text: sheet.warning
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: CvThemeContext.textTheme.bodySmall.font
            color: CvThemeContext.palette.textMuted
        }
        CvPasswordField {
            id: passwordField
            objectName: "deletePassword"
            width: parent.width
            label: sheet.passwordLabel
        }
        CvCheckBox {
            objectName: "deleteAcknowledged"
            width: parent.width
            text: sheet.acknowledgement
            checked: sheet.form.acknowledged
            onToggled: sheet.form.acknowledged = checked
        }
        Item { width: 1; height: 8 }
        CvButton {
            objectName: "deleteAccountSubmit"
            width: parent.width
            label: sheet.submitLabel
            enabled: sheet.form.canSubmit
            busy: sheet.form.busy
            onClicked: sheet.form.submit(passwordField.text)
        }
        Item { width: 1; height: 8 }
    }
}
