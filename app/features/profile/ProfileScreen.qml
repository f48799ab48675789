import QtQuick
import Lirafon.Core
import Lirafon.Providers
import Lirafon.Widgets
import Lirafon.Profile

// The page of /profile: who is signed in, and the ways to edit the profile, read the
// notifications, reach support, manage the signed-in devices and sign out; pulled down, it reads
// the user and the notifications again. A guest is invited to sign in instead.
CvAppBarPage {
    id: screen
    objectName: "profileScreen"

    readonly property string heading: "حساب کاربری"
    readonly property string settingsTooltip: "تنظیمات"
    readonly property string editLabel: "ویرایش پروفایل"
    readonly property string notificationsLabel: "اعلان‌ها"
    readonly property string ticketsLabel: "پشتیبانی و تیکت‌ها"
    readonly property string devicesLabel: "دستگاه‌های فعال"
    readonly property string logoutLabel: "خروج از حساب"
    readonly property string guestTitle: "هنوز وارد نشده‌ای"
    readonly property string guestSubtitle: "برای دیدن حساب کاربری‌ات وارد شو."
    readonly property string signInLabel: "ورود"

    readonly property Holder _auth: Holder { provider: "authProvider" }
    readonly property var user: _auth.value && _auth.value.isSignedIn ? _auth.value.user : null
    readonly property bool signedIn: !!user
    readonly property Holder _notificationsOn: Holder {
        provider: "featureEnabledProvider"
        key: "notifications"
    }
    readonly property Holder _ticketsOn: Holder {
        provider: "featureEnabledProvider"
        key: "tickets"
    }
    readonly property Holder _unread: Holder { provider: screen.signedIn ? "unreadNotificationsProvider" : "" }
    readonly property ProfileScreenState profile: ProfileScreenState {}

    title: heading
    actions: [
        RoundIconButton {
            objectName: "profileSettings"
            visible: screen.signedIn
            glyph: "settings"
            tooltip: screen.settingsTooltip
            onTapped: Router.push(Locations.settings())
        }
    ]

    Loader {
        anchors.fill: parent
        sourceComponent: screen.signedIn ? account : guest
    }

    // Qt 6.4's Loader cannot make a component bound to its file, so these reach the page as
    // unbound components do, which qmllint does not follow.
    // qmllint disable unqualified
    Component {
        id: guest

        CvEmptyState {
            objectName: "profileGuest"
            icon: "person"
            title: screen.guestTitle
            subtitle: screen.guestSubtitle
            actionLabel: screen.signInLabel
            action: () => Router.push(Locations.auth())
        }
    }

    Component {
        id: account

        Item {
            Flickable {
                id: list
                objectName: "profileList"
                anchors.fill: parent
                contentWidth: width
                contentHeight: rows.implicitHeight + 32
                boundsBehavior: Flickable.DragOverBounds

                Column {
                    id: rows
                    x: CvCenteredPadding.side(list.width)
                    width: list.width - 2 * x
                    topPadding: 8

                    ProfileHeader {
                        width: parent.width
                        user: screen.user
                    }
                    Item { width: 1; height: 8 }
                    ProfileTile {
                        objectName: "profileEdit"
                        width: parent.width
                        icon: "edit"
                        title: screen.editLabel
                        action: () => Router.push(Locations.profileEdit())
                    }
                    ProfileTile {
                        objectName: "profileNotifications"
                        width: parent.width
                        visible: screen._notificationsOn.value === true
                        icon: "notifications_none"
                        title: screen.notificationsLabel
                        count: screen._unread.value ? screen._unread.value : 0
                        action: () => Router.push(Locations.notifications())
                    }
                    ProfileTile {
                        objectName: "profileTickets"
                        width: parent.width
                        visible: screen._ticketsOn.value === true
                        icon: "support_agent"
                        title: screen.ticketsLabel
                        action: () => Router.push(Locations.tickets())
                    }
                    ProfileTile {
                        objectName: "profileDevices"
                        width: parent.width
                        icon: "devices"
                        title: screen.devicesLabel
                        action: () => Router.push(Locations.devices())
                    }
                    Item {
                        width: parent.width
                        height: 32

                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width
                            height: 1
                            color: Qt.alpha(CvThemeContext.palette.border, 0.4)
                        }
                    }
                    ProfileTile {
                        objectName: "profileLogout"
                        width: parent.width
                        icon: "logout"
                        title: screen.logoutLabel
                        danger: true
                        action: () => screen.profile.confirmLogout(screen)
                    }
                }
            }
            PullToRefresh {
                anchors.fill: parent
                flickable: list
                refreshing: screen.profile.refreshing
                onRefreshRequested: screen.profile.refresh()
            }
        }
    }
}
