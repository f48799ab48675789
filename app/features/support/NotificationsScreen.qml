import QtQuick
import Lirafon.Core
import Lirafon.Providers
import Lirafon.Widgets
import Lirafon.Support

// The page of /notifications: the signed-in user's notifications, newest as the service orders
// them. A tap marks a notification read and opens its link; "خواندن همه" marks them all while
// some are unread; pulled down, it fetches them again. A guest is invited to sign in.
CvAppBarPage {
    id: screen
    objectName: "notificationsScreen"

    readonly property string heading: "اعلان‌ها"
    readonly property string guestTitle: "برای دیدن اعلان‌ها وارد شو"
    readonly property string signInLabel: "ورود"
    readonly property string markAllLabel: "خواندن همه"
    readonly property string emptyTitle: "اعلانی نداری"
    readonly property string emptySubtitle: "تازه‌ها و اطلاعیه‌ها اینجا نشان داده می‌شوند."
    readonly property string linkRefused: "این لینک باز نمی‌شود."

    readonly property Holder _auth: Holder { provider: "authProvider" }
    readonly property bool signedIn: !!_auth.value && _auth.value.isSignedIn
    readonly property HolderModel notifications: HolderModel { provider: screen.signedIn ? "notificationsProvider" : "" }
    // The NotificationsController: markRead, markAllRead and refresh.
    readonly property var controller: notifications.controller
    readonly property bool hasList: notifications.value !== undefined && notifications.value !== null
    readonly property int unread: hasList && notifications.error === "" ? notifications.value.unread : 0
    readonly property bool failed: !notifications.loading && notifications.error !== ""
    property bool refreshing: false

    function open(notification) {
        screen.controller.markRead(notification.id)
        if (notification.deeplink !== "" && !Deeplink.open(notification.deeplink))
            CvSnackBar.show(screen.linkRefused)
    }
    function refresh() {
        screen.refreshing = true
        screen.controller.refresh().then(() => screen.refreshing = false)
    }

    title: heading
    actions: [
        CvButton {
            objectName: "notificationsMarkAll"
            visible: screen.signedIn && screen.unread > 0
            kind: "text"
            label: screen.markAllLabel
            onClicked: screen.controller.markAllRead()
        }
    ]

    Loader {
        anchors.fill: parent
        sourceComponent: !screen.signedIn ? guest : screen.failed ? failure : !screen.hasList ? skeleton
                       : rows.count === 0 ? empty : null
    }
    // Qt 6.4's Loader cannot make a component bound to its file, so these reach the page as
    // unbound components do, which qmllint does not follow.
    // qmllint disable unqualified
    Component {
        id: guest

        CvEmptyState {
            objectName: "notificationsGuest"
            icon: "notifications_none"
            title: screen.guestTitle
            actionLabel: screen.signInLabel
            action: () => Router.push(Locations.auth())
        }
    }
    Component {
        id: skeleton

        SkeletonTrackList { count: 6 }
    }
    Component {
        id: failure

        CvEmptyState {
            objectName: "notificationsError"
            icon: "cloud_off"
            title: screen.notifications.error
            action: () => screen.notifications.invalidate()
        }
    }
    Component {
        id: empty

        CvEmptyState {
            objectName: "notificationsEmpty"
            icon: "notifications_none"
            title: screen.emptyTitle
            subtitle: screen.emptySubtitle
        }
    }
    ListView {
        id: rows
        objectName: "notificationRows"
        anchors.fill: parent
        visible: screen.signedIn && !screen.failed && screen.hasList && count > 0
        boundsBehavior: Flickable.DragOverBounds
        model: screen.notifications.model
        footer: Item { width: 1; height: CvCenteredPadding.bottom }
        delegate: Column {
            id: entry
            required property var record
            required property int index
            x: CvCenteredPadding.side(rows.width)
            width: rows.width - 2 * x

            // Indented at the start of the row.
            Rectangle {
                visible: entry.index > 0
                anchors.left: parent.left
                anchors.leftMargin: 16
                anchors.right: parent.right
                height: 1
                color: Qt.alpha(CvThemeContext.palette.border, 0.4)
            }
            NotificationRow {
                width: parent.width
                notification: entry.record
                onTapped: screen.open(entry.record)
            }
        }
    }
    PullToRefresh {
        anchors.fill: parent
        visible: rows.visible
        flickable: rows
        refreshing: screen.refreshing
        onRefreshRequested: screen.refresh()
    }
}
