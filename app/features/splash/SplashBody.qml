import QtQuick
import Lirafon.Core
import Lirafon.Splash

// The brand on a soft glow, and at the bottom the progress bar over the loading text.
Item {
    id: body
    objectName: "splashBody"

    property string wordMark
    property string tagline
    property real taglineLetterSpacing
    property string loadingText

    readonly property var _palette: CvThemeContext.palette

    SplashGlow {
        objectName: "splashGlow"
        anchors.centerIn: parent
        width: 340
        height: 340
        enabled: false
        colors: [Qt.alpha(body._palette.accent, 0.55), Qt.alpha(body._palette.secondary, 0.18),
            Qt.alpha(body._palette.secondary, 0)]
        positions: [0, 0.55, 0.72]
    }

    Column {
        anchors.centerIn: parent
        spacing: 6

        SplashWordMark {
            anchors.horizontalCenter: parent.horizontalCenter
            text: body.wordMark
        }
        Text {
            objectName: "splashTagline"
            anchors.horizontalCenter: parent.horizontalCenter
            textFormat: Text.PlainText
            text: body.tagline
            color: body._palette.textMuted
            font.family: "Poppins"
            font.pixelSize: 12 * CvTextScale.factor
            font.letterSpacing: body.taglineLetterSpacing
            LayoutMirroring.enabled: false
            horizontalAlignment: Text.AlignHCenter
        }
    }

    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 60
        spacing: 16

        SplashProgressBar {
            anchors.horizontalCenter: parent.horizontalCenter
        }
        Text {
            objectName: "splashLoadingText"
            anchors.horizontalCenter: parent.horizontalCenter
            textFormat: Text.PlainText
            text: body.loadingText
            color: body._palette.textFaint
            font.pixelSize: 12 * CvTextScale.factor
        }
    }
}
