import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// In place of the reply box of a closed ticket: the notice and a way to raise its subject in a
// new ticket.
Rectangle {
    id: notice
    objectName: "closedNotice"

    signal newTicketRequested()

    readonly property string closedText: "این تیکت بسته شده است."
    readonly property string newTicketLabel: "طرح موضوع در تیکت جدید"

    implicitHeight: column.implicitHeight + 32 + SystemInsets.bottom
    color: CvThemeContext.palette.surface

    Column {
        id: column
        x: 16
        y: 16
        width: parent.width - 32
        spacing: 4

        Text {
            width: parent.width
            text: notice.closedText
            textFormat: Text.PlainText
            font: CvThemeContext.textTheme.bodySmall.font
            color: CvThemeContext.palette.textMuted
        }
        CvButton {
            objectName: "closedNoticeNewTicket"
            kind: "text"
            label: notice.newTicketLabel
            onClicked: notice.newTicketRequested()
        }
    }
}
