import QtQuick
import QtQuick.Layouts
import Lirafon.Core
import Lirafon.Providers
import Lirafon.Widgets
import Lirafon.Shell

// The top bar of the desktop frame: back and forward, the search field, the settings and the
// account.
Rectangle {
    id: bar
    objectName: "desktopTopBar"

    readonly property string settingsTooltip: "تنظیمات"
    readonly property string signInLabel: "ورود"
    readonly property string accountTooltip: "حساب کاربری"
    readonly property Holder auth: Holder { provider: "authProvider" }
    readonly property var user: auth.value && auth.value.status === AuthStatus.Authenticated ? auth.value.user : null
    readonly property bool signedIn: user !== null && user !== undefined

    implicitHeight: 64
    color: CvThemeContext.palette.background

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: Qt.alpha(CvThemeContext.palette.border, 0.4)
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        spacing: 0

        HistoryButtons {}

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.leftMargin: 12
            Layout.rightMargin: 16

            TopSearchField {
                anchors.verticalCenter: parent.verticalCenter
                anchors.left: parent.left
                width: Math.min(420, parent.width)
            }
        }

        NotificationBell {
            objectName: "topBarBell"
        }

        RoundIconButton {
            objectName: "topBarSettings"
            Layout.rightMargin: 8
            glyph: "settings"
            tooltip: bar.settingsTooltip
            onTapped: Router.push(Locations.settings())
        }

        CvButton {
            objectName: "topBarSignIn"
            visible: !bar.signedIn
            Layout.preferredWidth: Math.max(96, implicitWidth)
            Layout.preferredHeight: 40
            label: bar.signInLabel
            onClicked: Router.push(Locations.auth())
        }

        Item {
            objectName: "topBarAccount"
            visible: bar.signedIn
            implicitWidth: 40
            implicitHeight: 40

            ProfileAvatar {
                anchors.centerIn: parent
                size: 30
                avatar: bar.user ? bar.user.avatar : ""
                initials: bar.user ? bar.user.initials : "؟"
            }
            CvTapArea {
                id: accountArea
                radius: width / 2
                anchors.fill: parent
                onTapped: Router.push(Locations.profile())
            }
            CvToolTip {
                text: bar.accountTooltip
                shown: accountArea.containsMouse
            }
        }
    }
}
