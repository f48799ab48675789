import QtQuick
import QtQuick.Layouts
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Support

// One ticket of the list: its title (or its subject when it has none), its status and date, and a
// chevron; tinted while it is the one shown beside the list. A tap opens its thread unless the
// list handles it.
Item {
    id: row
    objectName: "ticketRow"

    // A Ticket.
    required property var ticket
    property bool selected: false
    // A function of the ticket's id run on a tap; without one the tap opens the thread's page.
    property var action: null

    readonly property CvNumberFormatting numbers: CvNumberFormatting {}

    implicitHeight: Math.max(72, lines.implicitHeight + 24)

    Rectangle {
        anchors.fill: parent
        color: row.selected ? CvThemeContext.palette.surface : CvThemeContext.palette.text
        opacity: row.selected ? 1 : area.pressed ? 0.08 : area.containsMouse ? 0.04 : 0
    }
    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 12
        spacing: 12

        Column {
            id: lines
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: 4

            Text {
                objectName: "ticketRowTitle"
                width: parent.width
                text: row.ticket.title !== "" ? row.ticket.title : row.ticket.subject
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignLeft
                elide: Text.ElideRight
                maximumLineCount: 1
                font: CvThemeContext.textTheme.bodyLarge.font
                color: CvThemeContext.palette.text
            }
            Row {
                width: parent.width
                spacing: 8

                TicketStatusChip {
                    id: chip
                    anchors.verticalCenter: parent.verticalCenter
                    ticket: row.ticket
                }
                Text {
                    objectName: "ticketRowDate"
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - chip.width - 8
                    text: row.numbers.cvDate(row.ticket.dateJalali, row.ticket.createdAt)
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignLeft
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font: CvThemeContext.textTheme.bodySmall.font
                    color: CvThemeContext.palette.textMuted
                }
            }
        }
        CvMirroredIcon {
            Layout.alignment: Qt.AlignVCenter
            // chevron_right, mirrored: it points along the reading direction.
            name: "chevron_right"
            size: 22
            color: CvThemeContext.palette.textMuted
        }
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: {
            if (row.action !== null)
                row.action.call(null, row.ticket.id)
            else
                Router.push(Locations.ticket(row.ticket.id))
        }
    }
}
