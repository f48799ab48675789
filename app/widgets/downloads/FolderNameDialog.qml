import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// The dialog of DownloadFolderSheets.nameDialog: one focused field under the title. "ذخیره" and
// Enter settle the field's text; "انصراف", Escape or a click outside settle nothing.
CvDialog {
    id: dialog
    objectName: "folderNameDialog"

    required property string title
    required property string initial
    required property SheetOutcome outcome

    maxWidth: 420

    function save() {
        dialog.outcome.settle(field.text)
        dialog.close()
    }

    onOpened: field.input.forceActiveFocus()

    Column {
        objectName: "folderNameDialogBody"
        width: parent ? parent.width : 0
        padding: 24
        spacing: 16

        Text {
            objectName: "folderNameDialogTitle"
            width: parent.width - 48
            text: dialog.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: CvThemeContext.textTheme.titleMedium.font
            color: CvThemeContext.palette.text
        }
        CvTextField {
            id: field
            objectName: "folderNameField"
            width: parent.width - 48
            hint: DownloadFolderSheets.folderNameHint
            text: dialog.initial
            onSubmitted: dialog.save()
        }
        Row {
            anchors.right: parent.right
            anchors.rightMargin: 16
            spacing: 4

            CvDialogAction {
                objectName: "folderNameCancel"
                label: DownloadFolderSheets.cancelLabel
                tint: CvThemeContext.palette.textMuted
                onClicked: dialog.close()
            }
            CvDialogAction {
                objectName: "folderNameSave"
                label: DownloadFolderSheets.saveLabel
                tint: CvThemeContext.palette.secondary
                onClicked: dialog.save()
            }
        }
    }
}
