import QtQuick
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Support

// The user's tickets by the state of their holder: a skeleton while loading, the failure with a
// retry, an invitation to write the first one, or the rows divided by thin lines.
Item {
    id: list
    objectName: "ticketList"

    required property HolderModel tickets
    property string emptySubtitle
    // The desktop view marks its shown ticket and handles the taps.
    property bool selectable: false
    property bool hasSelection: false
    property double selectedId: 0
    property bool pullToRefresh: false
    // Free space after the last row (to clear a floating button).
    property real bottomSpace: 0
    signal chosen(double ticketId)
    signal newTicketRequested()

    readonly property string emptyTitle: "هنوز تیکتی نداری"
    readonly property string newTicketLabel: "تیکت جدید"
    readonly property bool failed: !tickets.loading && tickets.error !== ""
    readonly property bool hasList: tickets.value !== undefined && tickets.value !== null

    Loader {
        anchors.fill: parent
        sourceComponent: list.failed ? failure : !list.hasList ? skeleton : rows.count === 0 ? empty : null
    }
    // Qt 6.4's Loader cannot make a component bound to its file, so these reach the page as
    // unbound components do, which qmllint does not follow.
    // qmllint disable unqualified
    Component {
        id: skeleton

        SkeletonTrackList { count: 5 }
    }
    Component {
        id: failure

        CvEmptyState {
            objectName: "ticketsError"
            icon: "cloud_off"
            title: list.tickets.error
            action: () => list.tickets.invalidate()
        }
    }
    Component {
        id: empty

        CvEmptyState {
            objectName: "ticketsEmpty"
            icon: "forum"
            title: list.emptyTitle
            subtitle: list.emptySubtitle
            actionLabel: list.newTicketLabel
            action: () => list.newTicketRequested()
        }
    }
    ListView {
        id: rows
        objectName: "ticketRows"
        anchors.fill: parent
        visible: !list.failed && list.hasList && count > 0
        clip: true
        boundsBehavior: list.pullToRefresh ? Flickable.DragOverBounds : Flickable.StopAtBounds
        model: list.tickets.model
        footer: Item { width: 1; height: list.bottomSpace }
        delegate: Column {
            id: entry
            required property var record
            required property int index
            width: rows.width

            // Indented at the start of the row.
            Rectangle {
                visible: entry.index > 0
                anchors.left: parent.left
                anchors.leftMargin: 16
                anchors.right: parent.right
                height: 1
                color: Qt.alpha(CvThemeContext.palette.border, 0.4)
            }
            TicketRow {
                width: parent.width
                ticket: entry.record
                selected: list.selectable && list.hasSelection && entry.record.id === list.selectedId
                action: list.selectable ? (id) => list.chosen(id) : null
            }
        }
    }
    PullToRefresh {
        anchors.fill: parent
        visible: list.pullToRefresh && rows.visible
        flickable: rows
        refreshing: list.tickets.loading
        onRefreshRequested: list.tickets.refresh()
    }
}
