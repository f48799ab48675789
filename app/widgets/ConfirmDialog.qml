import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// The dialog of CvDialogs.confirmDialog: made by openSheet, it settles true only through its
// confirm button.
CvDialog {
    id: dialog
    objectName: "confirmDialog"

    required property string title
    required property string message
    required property string confirmLabel
    required property bool danger
    // The confirm label in opaque red rather than the theme's danger colour.
    property bool inRed: false
    readonly property color red: "#E5484D"
    required property SheetOutcome outcome

    readonly property string cancelLabel: "انصراف"

    maxWidth: 420

    Column {
        width: parent ? parent.width : 0
        padding: 24
        spacing: 12

        Text {
            objectName: "confirmDialogTitle"
            width: parent.width - 48
            text: dialog.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: CvThemeContext.textTheme.titleMedium.font
            color: CvThemeContext.palette.text
        }
        Text {
            objectName: "confirmDialogMessage"
            width: parent.width - 48
            text: dialog.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            lineHeight: 1.4
            font: CvThemeContext.textTheme.bodyMedium.font
            color: CvThemeContext.palette.textMuted
        }
        Row {
            anchors.right: parent.right
            anchors.rightMargin: 16
            spacing: 4

            CvDialogAction {
                objectName: "confirmDialogCancel"
                label: dialog.cancelLabel
                tint: CvThemeContext.palette.textMuted
                onClicked: dialog.close()
            }
            CvDialogAction {
                objectName: "confirmDialogConfirm"
                label: dialog.confirmLabel
                // A destructive answer in the accent, the theme's colour of danger.
                tint: dialog.inRed ? dialog.red
                                   : dialog.danger ? CvThemeContext.palette.accent : CvThemeContext.palette.secondary
                onClicked: {
                    dialog.outcome.settle(true)
                    dialog.close()
                }
            }
        }
    }
}
