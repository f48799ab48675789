import QtQuick
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Shell

// The signed-in user at the foot of the sidebar; a tap opens the profile.
Rectangle {
    id: tile
    objectName: "accountTile"

    // The signed-in user (an AppUser), or null.
    property var user: null
    // The unread notifications, shown as a badge.
    property int unreadCount: 0

    implicitHeight: 52
    radius: 10

    ProfileAvatar {
        id: avatar
        anchors.verticalCenter: parent.verticalCenter
        anchors.left: parent.left
        anchors.leftMargin: 12
        size: 30
        avatar: tile.user ? tile.user.avatar : ""
        initials: tile.user ? tile.user.initials : "؟"
    }
    Text {
        anchors.verticalCenter: parent.verticalCenter
        anchors.left: avatar.right
        anchors.leftMargin: 12
        anchors.right: badge.visible ? badge.left : parent.right
        anchors.rightMargin: 8
        text: tile.user ? tile.user.shownName : ""
        textFormat: Text.PlainText
        font: CvThemeContext.textTheme.labelLarge.font
        color: CvThemeContext.palette.textMuted
        elide: Text.ElideRight
        maximumLineCount: 1
    }
    CvCountBadge {
        id: badge
        anchors.verticalCenter: parent.verticalCenter
        anchors.right: parent.right
        anchors.rightMargin: 12
        count: tile.unreadCount
        visible: tile.unreadCount > 0
    }
    CvTapArea {
        anchors.fill: parent
        radius: tile.radius
        onTapped: Router.push(Locations.profile())
    }
}
