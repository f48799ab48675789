import QtQuick
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Support

// The thread of one ticket, the page of /tickets/<id> and the desktop tickets' detail pane
// (embedded, without a back button): the status and subject, the conversation, and a reply box
// while the ticket is open, or the closed notice with a way to raise its subject again.
CvAppBarPage {
    id: screen
    objectName: "ticketDetailScreen"

    property double ticketId: 0
    property bool embedded: false

    readonly property string defaultTitle: "تیکت"
    readonly property string closeTooltip: "بستن تیکت"
    readonly property string noMessages: "پیامی در این تیکت نیست"

    readonly property Holder ticket: Holder {
        provider: "ticketProvider"
        key: screen.ticketId
    }
    readonly property TicketThreadState thread: TicketThreadState { ticketId: screen.ticketId }
    readonly property var loaded: ticket.value !== undefined && ticket.value !== null ? ticket.value : null
    readonly property bool failed: !ticket.loading && ticket.error !== ""

    title: loaded ? loaded.title : defaultTitle
    implyLeading: !embedded && !Breakpoints.isDesktopShell(Window.width)
    actions: [
        RoundIconButton {
            objectName: "ticketClose"
            visible: !!screen.loaded && !screen.loaded.isClosed
            glyph: "check_circle_outline"
            tooltip: screen.closeTooltip
            onTapped: screen.thread.close(screen)
        }
    ]

    Loader {
        anchors.fill: parent
        sourceComponent: screen.failed ? failure : screen.loaded ? conversation : skeleton
    }
    // Qt 6.4's Loader cannot make a component bound to its file, so these reach the page as
    // unbound components do, which qmllint does not follow.
    // qmllint disable unqualified
    Component {
        id: skeleton

        SkeletonTrackList { count: 4 }
    }
    Component {
        id: failure

        CvEmptyState {
            objectName: "ticketError"
            icon: "cloud_off"
            title: screen.ticket.error
            action: () => screen.ticket.invalidate()
        }
    }
    Component {
        id: conversation

        Item {
            TicketHeader {
                id: header
                width: parent.width
                ticket: screen.loaded
            }
            Item {
                anchors.top: header.bottom
                anchors.bottom: footer.top
                width: parent.width

                CvEmptyState {
                    anchors.fill: parent
                    visible: screen.thread.messageCount === 0
                    icon: "forum"
                    title: screen.noMessages
                }
                ListView {
                    id: messages
                    objectName: "ticketMessages"
                    anchors.fill: parent
                    anchors.leftMargin: 16
                    anchors.rightMargin: 16
                    visible: screen.thread.messageCount > 0
                    clip: true
                    topMargin: 12
                    model: screen.thread.messages
                    delegate: MessageBubble {
                        required property var record
                        width: messages.width
                        piece: record
                    }

                    NumberAnimation {
                        id: toEnd
                        target: messages
                        property: "contentY"
                        duration: 240
                        easing.type: Easing.OutCubic
                    }
                    Connections {
                        target: screen.thread
                        function onReplied() {
                            reply.clear()
                            // The new rows are laid out by the next frame; the list then goes to its end.
                            Qt.callLater(() => { // qmllint disable type
                                messages.forceLayout()
                                toEnd.to = Math.max(messages.originY - messages.topMargin,
                                                    messages.originY + messages.contentHeight + messages.bottomMargin - messages.height)
                                toEnd.restart()
                            })
                        }
                    }
                }
            }
            Item {
                id: footer
                anchors.bottom: parent.bottom
                width: parent.width
                height: screen.loaded.isClosed ? closed.implicitHeight : reply.implicitHeight

                ClosedNotice {
                    id: closed
                    anchors.fill: parent
                    visible: screen.loaded.isClosed
                    onNewTicketRequested: SupportSheets.showNewTicketSheet(screen, screen.loaded.subject)
                }
                CvComposeBox {
                    id: reply
                    objectName: "replyBox"
                    anchors.fill: parent
                    hint: "پاسخت را بنویس…"
                    visible: !screen.loaded.isClosed
                    maximumLength: screen.thread.longestMessage
                    sending: screen.thread.sending
                    onSendRequested: (text) => screen.thread.send(text)
                }
            }
        }
    }
}
