pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Lirafon.Core
import Lirafon.Providers
import Lirafon.Shell

// The sidebar of the desktop frame: the brand, the navigation entries, the shortcut links, the
// user's playlists and the account.
Rectangle {
    id: sidebar
    objectName: "sidebar"

    property var shell: null
    readonly property Holder auth: Holder { provider: "authProvider" }
    readonly property var user: auth.value && auth.value.status === AuthStatus.Authenticated ? auth.value.user : null
    readonly property bool signedIn: user !== null && user !== undefined
    readonly property NavEntries entries: NavEntries {}

    implicitWidth: 260
    color: CvThemeContext.palette.panel

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 4

        // Taller than the window, everything but the account scrolls, with a scroll bar that
        // says so; the account stays at the foot.
        Flickable {
            id: scroller
            objectName: "sidebarScroller"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentWidth: width
            contentHeight: content.implicitHeight
            boundsBehavior: Flickable.StopAtBounds

            ScrollBar.vertical: ScrollBar {
                id: scrollBar
                objectName: "sidebarScrollBar"
                policy: scroller.contentHeight > scroller.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
                contentItem: Rectangle {
                    implicitWidth: 4
                    radius: 2
                    color: Qt.alpha(CvThemeContext.palette.textMuted, scrollBar.pressed ? 0.7 : 0.4)
                }
            }

            ColumnLayout {
                id: content
                width: scroller.width
                spacing: 4

                SidebarBrand {
                    Layout.topMargin: 8
                    Layout.bottomMargin: 16
                    Layout.leftMargin: 8
                    Layout.alignment: Qt.AlignLeft
                }

                Repeater {
                    model: sidebar.entries.visibleItems

                    delegate: SidebarTile {
                        required property var modelData
                        objectName: "sidebarEntry" + modelData.branch
                        Layout.fillWidth: true
                        item: modelData
                        selected: sidebar.shell !== null && sidebar.shell.currentBranch === modelData.branch
                        onTapped: sidebar.entries.go(sidebar.shell, modelData)
                    }
                }

                Rectangle {
                    Layout.fillWidth: true
                    Layout.topMargin: 8
                    Layout.bottomMargin: 8
                    Layout.preferredHeight: 1
                    color: Qt.alpha(CvThemeContext.palette.border, 0.5)
                }

                SidebarLinks {
                    Layout.fillWidth: true
                    signedIn: sidebar.signedIn
                }
                SidebarPlaylists {
                    Layout.fillWidth: true
                    Layout.topMargin: 4
                    visible: sidebar.signedIn
                }
            }
        }

        AccountTile {
            Layout.fillWidth: true
            visible: sidebar.signedIn
            user: sidebar.user
            unreadCount: sidebar.signedIn && unread.value ? unread.value : 0
        }
    }

    // Followed only while the account tile is shown: the count makes the notifications load.
    Holder {
        id: unread
        provider: sidebar.signedIn ? "unreadNotificationsProvider" : ""
    }
}
