import QtQuick
import Lirafon.Core
import Lirafon.Splash

// A thin bar that shows time passing while the client starts: from 4 % to 96 % of its track over
// half a minute, slowing down as it goes. It never reaches the end and nothing else drives it. It
// fills from the start edge, which is the right one in the right-to-left layout.
Rectangle {
    id: bar
    objectName: "splashProgressBar"

    // How long the fill takes to reach its end.
    property int duration: 30000
    // The share of the track that the fill covers; the animation starts it at 4 %.
    property real _width

    implicitWidth: 180
    implicitHeight: 3
    radius: 2
    color: CvThemeContext.palette.panel

    CvGradientFill {
        objectName: "splashProgressFill"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: parent.width * bar._width
        radius: bar.radius
    }

    NumberAnimation on _width {
        from: 0.04
        to: 0.96
        duration: bar.duration
        easing.type: Easing.OutCubic
    }
}
