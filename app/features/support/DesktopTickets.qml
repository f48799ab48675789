pragma ComponentBehavior: Bound

import QtQuick
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Support

// The tickets on the desktop shell: a 320-wide column of the list at the start, and the chosen
// ticket's thread filling the rest, made anew for each ticket chosen.
Rectangle {
    id: view
    objectName: "desktopTickets"

    required property HolderModel tickets
    signal newTicketRequested()

    readonly property string heading: "تیکت‌ها"
    readonly property string newTicketLabel: "تیکت جدید"
    readonly property string chooseTitle: "یک تیکت را انتخاب کن"

    readonly property TicketSelection selection: TicketSelection {}

    color: CvThemeContext.palette.background

    Item {
        id: column
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: 320

        Item {
            id: header
            width: parent.width
            height: 72

            Text {
                anchors.left: parent.left
                anchors.leftMargin: 16
                anchors.right: newButton.left
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                text: view.heading
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.family: CvThemeContext.textTheme.titleLarge.font.family
                font.pixelSize: CvThemeContext.textTheme.titleLarge.font.pixelSize
                font.weight: Font.Bold
                color: CvThemeContext.palette.text
            }
            CvButton {
                id: newButton
                objectName: "desktopNewTicket"
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                height: 40
                icon: "add"
                label: view.newTicketLabel
                onClicked: view.newTicketRequested()
            }
        }
        Rectangle {
            id: line
            anchors.top: header.bottom
            width: parent.width
            height: 1
            color: Qt.alpha(CvThemeContext.palette.border, 0.4)
        }
        TicketList {
            anchors.top: line.bottom
            anchors.bottom: parent.bottom
            width: parent.width
            tickets: view.tickets
            selectable: true
            hasSelection: view.selection.hasSelection
            selectedId: view.selection.selectedId
            onChosen: (ticketId) => view.selection.choose(ticketId)
            onNewTicketRequested: view.newTicketRequested()
        }
    }
    Rectangle {
        id: divider
        anchors.left: column.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: 1
        color: Qt.alpha(CvThemeContext.palette.border, 0.4)
    }
    Item {
        anchors.left: divider.right
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom

        CvEmptyState {
            objectName: "desktopTicketsChoose"
            anchors.fill: parent
            visible: !view.selection.hasSelection
            icon: "forum"
            title: view.chooseTitle
        }
        // A new thread view for each ticket chosen: no reply typed for another ticket stays.
        Repeater {
            model: view.selection.hasSelection ? [view.selection.selectedId] : []

            TicketDetailScreen {
                required property double modelData
                width: parent.width
                height: parent.height
                ticketId: modelData
                embedded: true
            }
        }
    }
}
