import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// A link that could be neither shared nor copied, shown to be copied by hand: the title, the link
// as selectable text and a button that closes.
CvDialog {
    id: dialog
    objectName: "shareLinkDialog"

    required property string link
    // Given by openSheet; the dialog answers nothing.
    property SheetOutcome outcome: null

    maxWidth: 440

    Column {
        width: parent ? parent.width : 0
        padding: 24
        spacing: 16

        Text {
            width: parent.width - 48
            text: CvShare.dialogTitle
            textFormat: Text.PlainText
            font: CvThemeContext.textTheme.titleMedium.font
            color: CvThemeContext.palette.text
        }
        TextEdit {
            objectName: "shareLinkText"
            width: parent.width - 48
            text: dialog.link
            textFormat: TextEdit.PlainText
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.WrapAnywhere
            font: CvThemeContext.textTheme.bodySmall.font
            color: CvThemeContext.palette.text
        }
        CvButton {
            anchors.right: parent.right
            anchors.rightMargin: 24
            kind: "text"
            label: CvShare.dialogClose
            onClicked: dialog.close()
        }
    }
}
