import QtQuick
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Support

// The page of /tickets: the signed-in user's support tickets. On the desktop shell the list stands
// beside the chosen ticket's thread; on narrower windows it is a list whose rows open their
// threads, with a floating button for a new ticket. A guest is invited to sign in, and nothing is
// asked of the service.
Item {
    id: screen
    objectName: "ticketsScreen"

    readonly property string heading: "پشتیبانی"
    readonly property string guestTitle: "برای ارسال تیکت وارد شو"
    readonly property string guestSubtitle: "پاسخ‌ها به همین حساب کاربری فرستاده می‌شود."
    readonly property string signInLabel: "ورود"
    readonly property string newTicketLabel: "تیکت جدید"
    readonly property string emptySubtitle: "اگر سؤال یا مشکلی داری، برایمان بنویس."

    readonly property Holder _auth: Holder { provider: "authProvider" }
    readonly property bool signedIn: !!_auth.value && _auth.value.isSignedIn
    readonly property bool desktop: Breakpoints.isDesktopShell(Window.width)
    readonly property HolderModel tickets: HolderModel { provider: screen.signedIn ? "ticketsProvider" : "" }

    function newTicket() {
        SupportSheets.showNewTicketSheet(screen, "")
    }

    Loader {
        anchors.fill: parent
        sourceComponent: !screen.signedIn ? guest : screen.desktop ? wide : narrow
    }

    // Qt 6.4's Loader cannot make a component bound to its file, so these reach the page as
    // unbound components do, which qmllint does not follow.
    // qmllint disable unqualified
    Component {
        id: guest

        CvAppBarPage {
            title: screen.heading

            CvEmptyState {
                objectName: "ticketsGuest"
                anchors.fill: parent
                icon: "support_agent"
                title: screen.guestTitle
                subtitle: screen.guestSubtitle
                actionLabel: screen.signInLabel
                action: () => Router.push(Locations.auth())
            }
        }
    }
    Component {
        id: wide

        DesktopTickets {
            tickets: screen.tickets
            onNewTicketRequested: screen.newTicket()
        }
    }
    Component {
        id: narrow

        CvAppBarPage {
            title: screen.heading

            TicketList {
                anchors.fill: parent
                tickets: screen.tickets
                emptySubtitle: screen.emptySubtitle
                pullToRefresh: true
                bottomSpace: 88
                onNewTicketRequested: screen.newTicket()
            }
            Rectangle {
                id: fab
                objectName: "ticketsNewButton"
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: 16
                width: fabRow.implicitWidth + 40
                height: 56
                radius: 16
                color: CvThemeContext.components.filledButton.background
                opacity: fabArea.pressed ? 0.85 : 1

                Row {
                    id: fabRow
                    anchors.centerIn: parent
                    spacing: 8

                    CvIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "add"
                        size: 22
                        color: CvThemeContext.components.filledButton.foreground
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: screen.newTicketLabel
                        textFormat: Text.PlainText
                        font: CvThemeContext.textTheme.labelLarge.font
                        color: CvThemeContext.components.filledButton.foreground
                    }
                }
                MouseArea {
                    id: fabArea
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: screen.newTicket()
                }
            }
        }
    }
}
