import QtQuick
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Support

// The top of a thread: the ticket's status, then its subject and date on one line.
Rectangle {
    id: header
    objectName: "ticketHeader"

    // A Ticket.
    required property var ticket

    readonly property CvNumberFormatting numbers: CvNumberFormatting {}
    readonly property string line: {
        const parts = []
        if (header.ticket.subject !== "")
            parts.push(header.ticket.subject)
        if (header.ticket.dateJalali !== "")
            parts.push(header.numbers.cvDate(header.ticket.dateJalali, header.ticket.createdAt))
        return parts.join(" • ")
    }

    implicitHeight: Math.max(chip.height, text.implicitHeight) + 32
    color: CvThemeContext.palette.surface

    TicketStatusChip {
        id: chip
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        ticket: header.ticket
    }
    Text {
        id: text
        objectName: "ticketHeaderLine"
        anchors.left: chip.right
        anchors.leftMargin: 12
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        text: header.line
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignLeft
        elide: Text.ElideRight
        maximumLineCount: 1
        font: CvThemeContext.textTheme.bodySmall.font
        color: CvThemeContext.palette.textMuted
    }
}
