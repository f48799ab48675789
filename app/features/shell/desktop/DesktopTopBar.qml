import QtQuick
import QtQuick.Controls.Basic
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

        Button {
            id: signInButton
            objectName: "topBarSignIn"
            visible: !bar.signedIn
            implicitWidth: Math.max(96, contentItem.implicitWidth + 32)
            implicitHeight: 40
            text: bar.signInLabel
            font.pixelSize: 14 * CvTextScale.factor
            font.weight: Font.DemiBold
            contentItem: Text {
                text: signInButton.text
                font: signInButton.font
                color: CvThemeContext.theme.components.filledButton.foreground
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            background: Rectangle {
                radius: height / 2
                color: CvThemeContext.theme.components.filledButton.background
                opacity: signInButton.down ? 0.85 : 1
            }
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
            MouseArea {
                id: accountArea
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: Router.push(Locations.profile())
            }
            CvToolTip {
                text: bar.accountTooltip
                visible: accountArea.containsMouse
            }
        }
    }
}
