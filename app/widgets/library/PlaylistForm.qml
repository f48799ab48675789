import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Lirafon.Core
import Lirafon.Widgets

// The form that makes a playlist, or edits the one its state holds: its name (Enter submits), an
// optional description of up to two visible lines, whether others may see it, and the button.
// What the service refuses is told under the switch.
ColumnLayout {
    id: form
    objectName: "playlistForm"

    required property PlaylistFormState state

    readonly property string heading: form.state.editing ? "ویرایش پلی‌لیست" : "پلی‌لیست جدید"
    readonly property string nameLabel: "نام پلی‌لیست"
    readonly property string descLabel: "توضیح (اختیاری)"
    readonly property string publicTitle: "عمومی باشد"
    readonly property string publicText: "دیگران می‌توانند ببینند و بشنوند"
    readonly property string submitLabel: form.state.editing ? "ذخیره" : "ساختن"

    function submit() {
        form.state.submit(nameField.text, descField.text, publicSwitch.checked)
    }
    function focusName() {
        nameField.input.forceActiveFocus()
    }

    spacing: 14

    Text {
        Layout.fillWidth: true
        text: form.heading
        textFormat: Text.PlainText
        font: CvThemeContext.textTheme.titleLarge.font
        color: CvThemeContext.palette.text
    }
    CvTextField {
        id: nameField
        objectName: "playlistName"
        Layout.fillWidth: true
        label: form.nameLabel
        text: form.state.playlist.title
        onSubmitted: form.submit()
    }
    Column {
        Layout.fillWidth: true
        spacing: 6

        Text {
            width: parent.width
            text: form.descLabel
            textFormat: Text.PlainText
            color: descField.activeFocus ? CvThemeContext.palette.accent : CvThemeContext.palette.textMuted
            font.pixelSize: 13 * CvTextScale.factor
        }
        ScrollView {
            width: parent.width
            height: Math.min(descField.implicitHeight, 2 * descMetrics.lineSpacing + descField.topPadding + descField.bottomPadding)

            TextArea {
                id: descField
                objectName: "playlistDesc"
                text: form.state.playlist.desc
                wrapMode: TextEdit.Wrap
                horizontalAlignment: TextEdit.AlignLeft
                color: CvThemeContext.palette.text
                selectionColor: CvThemeContext.palette.accent
                selectedTextColor: "white"
                font.pixelSize: 15 * CvTextScale.factor
                padding: 12
                background: Rectangle {
                    radius: CvThemeContext.components.textField.radius
                    color: CvThemeContext.components.textField.fill
                    border.width: descField.activeFocus ? CvThemeContext.components.textField.focusedBorderWidth : 1
                    border.color: descField.activeFocus ? CvThemeContext.components.textField.focusedBorder
                                                        : CvThemeContext.components.textField.enabledBorder
                }
            }
        }
        FontMetrics {
            id: descMetrics
            font: descField.font
        }
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 12

        Column {
            Layout.fillWidth: true
            spacing: 2

            Text {
                width: parent.width
                text: form.publicTitle
                textFormat: Text.PlainText
                font: CvThemeContext.textTheme.titleSmall.font
                color: CvThemeContext.palette.text
            }
            Text {
                width: parent.width
                text: form.publicText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: CvThemeContext.textTheme.bodySmall.font
                color: CvThemeContext.palette.textMuted
            }
        }
        CvSwitch {
            id: publicSwitch
            objectName: "playlistPublic"
            checked: form.state.playlist.isPublic
        }
    }
    Text {
        objectName: "playlistFormError"
        Layout.fillWidth: true
        visible: form.state.errorText !== ""
        text: form.state.errorText
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: CvThemeContext.colorScheme.error
        font: CvThemeContext.textTheme.bodySmall.font
    }
    CvButton {
        objectName: "playlistSubmit"
        Layout.fillWidth: true
        Layout.topMargin: 4
        label: form.submitLabel
        busy: form.state.busy
        onClicked: form.submit()
    }
}
