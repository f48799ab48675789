import QtQuick
import QtQuick.Shapes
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

    Shape {
        id: glow
        objectName: "splashGlow"
        anchors.centerIn: parent
        width: 340
        height: 340
        enabled: false

        ShapePath {
            strokeWidth: -1
            fillGradient: RadialGradient {
                centerX: glow.width / 2
                centerY: glow.height / 2
                centerRadius: glow.width / 2
                focalX: centerX
                focalY: centerY
                GradientStop { position: 0; color: Qt.alpha(body._palette.accent, 0.55) }
                GradientStop { position: 0.55; color: Qt.alpha(body._palette.secondary, 0.18) }
                GradientStop { position: 0.72; color: Qt.alpha(body._palette.secondary, 0) }
            }
            PathAngleArc {
                centerX: glow.width / 2
                centerY: glow.height / 2
                radiusX: glow.width / 2
                radiusY: glow.height / 2
                sweepAngle: 360
            }
        }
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
