import QtQuick
import Lirafon.Core

// A ticket's status as a small pill: grey when closed, the secondary colour when support has
// answered, the accent while it waits; the service's own label, else "بسته" or "باز".
Rectangle {
    id: chip
    objectName: "ticketStatusChip"

    // A Ticket.
    required property var ticket

    readonly property string closedLabel: "بسته"
    readonly property string openLabel: "باز"
    readonly property color tint: ticket.isClosed ? CvThemeContext.palette.textFaint
                                : ticket.isAnswered ? CvThemeContext.palette.secondary
                                : CvThemeContext.palette.accent
    readonly property string label: ticket.statusLabel !== "" ? ticket.statusLabel
                                  : ticket.isClosed ? closedLabel : openLabel

    implicitWidth: text.implicitWidth + 16
    // One line of 1.7 times the font size, with the text in its middle.
    implicitHeight: Math.round(text.font.pixelSize * 1.7) + 2
    radius: height / 2
    color: Qt.alpha(tint, 0.16)

    Text {
        id: text
        objectName: "ticketStatusLabel"
        anchors.centerIn: parent
        text: chip.label
        textFormat: Text.PlainText
        font.family: CvThemeContext.textTheme.labelSmall.font.family
        font.pixelSize: 11 * CvTextScale.factor
        color: chip.tint
    }
}
