import QtQuick
import QtQuick.Controls.Basic
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Support

// The sheet that opens a ticket: the subject (only when the service offers subjects), the title
// and the description, checked when sent. Once the ticket is made the sheet closes and the
// ticket's thread opens as its own page.
CvBottomSheet {
    id: sheet
    objectName: "newTicketSheet"

    property string subject

    readonly property string heading: "تیکت جدید"
    readonly property string subjectLabel: "موضوع"
    readonly property string titleLabel: "عنوان"
    readonly property string messageLabel: "شرح مشکل"
    readonly property string submitLabel: "ارسال تیکت"

    readonly property NewTicketForm form: NewTicketForm {
        preselect: sheet.subject
        onCreated: (ticketId) => {
            sheet.close()
            Router.push(Locations.ticket(ticketId))
        }
    }

    function submit() {
        sheet.form.submit(titleField.text, messageField.text)
        titleField.validate()
    }

    onClosed: sheet.form.sheetClosed()

    Column {
        x: 16
        width: parent.width - 32
        spacing: 0
        bottomPadding: 16 + Qt.inputMethod.keyboardRectangle.height // qmllint disable type

        Text {
            width: parent.width
            text: sheet.heading
            textFormat: Text.PlainText
            font: CvThemeContext.textTheme.titleSmall.font
            color: CvThemeContext.palette.text
        }
        Item { width: 1; height: 16 }
        Column {
            width: parent.width
            visible: sheet.form.subjects.length > 0
            spacing: 6
            bottomPadding: 12

            Text {
                width: parent.width
                text: sheet.subjectLabel
                textFormat: Text.PlainText
                color: subjectBox.activeFocus ? CvThemeContext.palette.accent : CvThemeContext.palette.textMuted
                font.pixelSize: 13 * CvTextScale.factor
            }
            ComboBox {
                id: subjectBox
                objectName: "newTicketSubject"
                width: parent.width
                implicitHeight: 50
                model: sheet.form.subjects
                currentIndex: sheet.form.subjects.indexOf(sheet.form.shownSubject) // qmllint disable type
                displayText: currentIndex < 0 ? "" : currentText
                font.pixelSize: 15 * CvTextScale.factor
                onActivated: (index) => sheet.form.choose(sheet.form.subjects[index])
                background: Rectangle {
                    radius: CvThemeContext.components.textField.radius
                    color: CvThemeContext.components.textField.fill
                    border.width: subjectBox.activeFocus ? CvThemeContext.components.textField.focusedBorderWidth : 1
                    border.color: sheet.form.subjectError !== "" ? CvThemeContext.components.textField.errorBorder
                                : subjectBox.activeFocus ? CvThemeContext.components.textField.focusedBorder
                                : CvThemeContext.components.textField.enabledBorder
                }
                // The box makes its rows as unbound components, which qmllint does not follow.
                // qmllint disable unqualified
                delegate: ItemDelegate {
                    id: option
                    required property string modelData
                    required property int index
                    width: subjectBox.width
                    highlighted: subjectBox.highlightedIndex === index
                    contentItem: Text {
                        text: option.modelData
                        textFormat: Text.PlainText
                        font: subjectBox.font
                        color: CvThemeContext.palette.text
                        elide: Text.ElideRight
                        verticalAlignment: Text.AlignVCenter
                    }
                    background: Rectangle {
                        color: option.highlighted ? CvThemeContext.palette.surface : CvThemeContext.palette.panel
                    }
                }
                // qmllint enable unqualified
                contentItem: Text {
                    leftPadding: 12
                    rightPadding: 12
                    text: subjectBox.displayText
                    textFormat: Text.PlainText
                    font: subjectBox.font
                    color: CvThemeContext.palette.text
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                }
            }
            ErrorLine {
                objectName: "newTicketSubjectError"
                text: sheet.form.subjectError
            }
        }
        CvTextField {
            id: titleField
            objectName: "newTicketTitle"
            width: parent.width
            label: sheet.titleLabel
            validator: () => sheet.form.titleError
            onSubmitted: sheet.submit()
        }
        Item { width: 1; height: 12 }
        Column {
            width: parent.width
            spacing: 6

            Text {
                width: parent.width
                text: sheet.messageLabel
                textFormat: Text.PlainText
                color: messageField.activeFocus ? CvThemeContext.palette.accent : CvThemeContext.palette.textMuted
                font.pixelSize: 13 * CvTextScale.factor
            }
            TextArea {
                id: messageField
                objectName: "newTicketMessage"
                width: parent.width
                height: 5 * messageMetrics.lineSpacing + topPadding + bottomPadding
                wrapMode: TextEdit.Wrap
                color: CvThemeContext.palette.text
                selectionColor: CvThemeContext.palette.accent
                selectedTextColor: "white"
                font.pixelSize: 15 * CvTextScale.factor
                padding: 12
                background: Rectangle {
                    radius: CvThemeContext.components.textField.radius
                    color: CvThemeContext.components.textField.fill
                    border.width: messageField.activeFocus ? CvThemeContext.components.textField.focusedBorderWidth : 1
                    border.color: sheet.form.messageError !== "" ? CvThemeContext.components.textField.errorBorder
                                : messageField.activeFocus ? CvThemeContext.components.textField.focusedBorder
                                : CvThemeContext.components.textField.enabledBorder
                }
            }
            FontMetrics {
                id: messageMetrics
                font: messageField.font
            }
            CvLengthLimit {
                anchors.right: parent.right
                field: messageField
                maximum: sheet.form.longestMessage
            }
            ErrorLine {
                objectName: "newTicketMessageError"
                text: sheet.form.messageError
            }
        }
        Item { width: 1; height: 16 }
        CvButton {
            objectName: "newTicketSubmit"
            width: parent.width
            label: sheet.submitLabel
            busy: sheet.form.busy
            onClicked: sheet.submit()
        }
        Item { width: 1; height: 8 }
    }

    component ErrorLine: Text {
        width: parent ? parent.width : 0
        visible: text !== ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: CvThemeContext.colorScheme.error
        font: CvThemeContext.textTheme.bodySmall.font
    }
}
