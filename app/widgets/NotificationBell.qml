import QtQuick
import Lirafon.Core
import Lirafon.Providers
import Lirafon.Widgets

// The bell of the app bars: nothing without a signed-in user; otherwise a button to the
// notifications with the unread count over its corner ("۹+" from 10). Following the count makes
// the notifications load.
Item {
    id: bell
    objectName: "notificationBell"

    readonly property string tooltip: "اعلان‌ها"
    readonly property Holder _auth: Holder { provider: "authProvider" }
    readonly property bool signedIn: !!_auth.value && _auth.value.isSignedIn
    readonly property Holder _unread: Holder { provider: bell.signedIn ? "unreadNotificationsProvider" : "" }
    readonly property int unread: signedIn && _unread.value ? _unread.value : 0

    visible: signedIn
    implicitWidth: signedIn ? 48 : 0
    implicitHeight: signedIn ? 48 : 0

    RoundIconButton {
        objectName: "notificationBellButton"
        anchors.centerIn: parent
        glyph: "notifications_none"
        tooltip: bell.tooltip
        onTapped: Router.push(Locations.notifications())
    }
    Rectangle {
        objectName: "notificationBellBadge"
        // Over the button's top-right corner whatever the reading direction; it takes no input,
        // so a tap on it reaches the button.
        LayoutMirroring.enabled: false
        visible: bell.unread > 0
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.topMargin: 8
        anchors.rightMargin: 8
        width: Math.max(16, count.implicitWidth + 8)
        // One line of 1.7 times the font size, the text in its middle.
        height: Math.max(16, Math.round(count.font.pixelSize * 1.7))
        radius: height / 2
        color: CvThemeContext.palette.accent
        border.width: 1.5
        border.color: CvThemeContext.palette.background
        z: 1

        Text {
            id: count
            objectName: "notificationBellCount"
            anchors.centerIn: parent
            text: bell.unread >= 10 ? "۹+" : String(bell.unread)
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 9 * CvTextScale.factor
            font.weight: Font.Bold
        }
    }
}
