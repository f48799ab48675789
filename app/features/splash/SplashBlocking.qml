import QtQuick
import Lirafon.Core
import Lirafon.Widgets
import Lirafon.Splash

// What holds the user on the splash page: an icon, a title, a message when there is one and a
// button when it has a label, in a centred column at most 420 pixels wide.
Item {
    id: blocking
    objectName: "splashBlocking"

    // The splash page's state, whose blocking view this is.
    required property SplashScreenState splash

    readonly property var _theme: CvThemeContext.theme

    Column {
        anchors.centerIn: parent
        width: Math.min(420, blocking.width - 48)
        spacing: 12

        CvIcon {
            objectName: "splashBlockingIcon"
            anchors.horizontalCenter: parent.horizontalCenter
            name: blocking.splash.blockingIcon
            size: 56
            color: CvThemeContext.palette.textMuted
        }
        Text {
            objectName: "splashBlockingTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: blocking.splash.blockingTitle
            font: blocking._theme.textTheme.titleLarge.font
            color: blocking._theme.textTheme.titleLarge.color
        }
        Text {
            objectName: "splashBlockingMessage"
            visible: blocking.splash.blockingMessage !== ""
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: blocking.splash.blockingMessage
            font: blocking._theme.textTheme.bodyMedium.font
            color: CvThemeContext.palette.textMuted
        }
        Item {
            width: 1
            height: 8
            visible: button.visible
        }
        CvButton {
            id: button
            objectName: "splashBlockingButton"
            visible: blocking.splash.blockingButton !== ""
            width: parent.width
            label: blocking.splash.blockingButton
            onClicked: blocking.splash.pressBlockingButton()
        }
    }
}
