import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// The round play or pause button of the player's bars, filled with the brand gradient. While the
// track loads it holds a white ring and takes no taps.
Item {
    id: button
    objectName: "gradientPlayButton"

    property bool playing: false
    property bool busy: false
    property real size: 48
    property real iconSize: 24
    property real ringSize: 20
    property real ringStroke: 2.2

    implicitWidth: size
    implicitHeight: size

    CvGradientFill {
        anchors.fill: parent
        radius: width / 2
    }
    CvSpinner {
        objectName: "gradientPlayButtonRing"
        anchors.centerIn: parent
        visible: button.busy
        width: button.ringSize
        height: button.ringSize
        strokeWidth: button.ringStroke
        color: "white"
    }
    PlayerIconButton {
        objectName: "gradientPlayButtonTap"
        anchors.fill: parent
        visible: !button.busy
        glyph: button.playing ? "pause" : "play_arrow"
        iconSize: button.iconSize
        color: "white"
        tooltip: button.playing ? PlayerTexts.pause : PlayerTexts.play
        onTapped: button.playing ? PlayActions.pause() : PlayActions.play()
    }
}
