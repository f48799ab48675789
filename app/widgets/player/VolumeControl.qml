import QtQuick
import QtQuick.Controls.Basic
import Lirafon.Core
import Lirafon.PlayerState
import Lirafon.Widgets

// The desktop bar's volume: a mute button and a 90-wide slider, left to right. It starts at the
// handler's level, since every new frame (a pushed page, another width class) builds a new bar,
// and then keeps its own; the M shortcut mutes the handler without moving it.
Row {
    id: control
    objectName: "volumeControl"

    property real level: 1.0
    // The level before the last mute.
    property real remembered: 1.0

    function _set(newLevel) {
        control.level = newLevel
        PlayerActions.setVolume(newLevel)
    }
    function _toggleMute() {
        if (control.level !== 0) {
            control.remembered = control.level
            control._set(0)
        } else {
            control._set(control.remembered !== 0 ? control.remembered : 1.0)
        }
    }

    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true
    Component.onCompleted: control.level = PlayerActions.volume()

    PlayerIconButton {
        objectName: "volumeMute"
        anchors.verticalCenter: parent.verticalCenter
        width: 36
        glyph: control.level === 0 ? "volume_off" : control.level < 0.5 ? "volume_down" : "volume_up"
        iconSize: 19
        color: CvThemeContext.palette.textMuted
        tooltip: control.level !== 0 ? PlayerTexts.mute : PlayerTexts.unmute
        onTapped: control._toggleMute()
    }
    Slider {
        id: slider
        objectName: "volumeSlider"
        anchors.verticalCenter: parent.verticalCenter
        width: 90
        implicitHeight: 24
        padding: 7
        from: 0
        to: 1
        value: control.level
        onMoved: control._set(slider.value)

        background: Item {
            x: slider.leftPadding
            y: slider.topPadding + (slider.availableHeight - height) / 2
            width: slider.availableWidth
            height: 3

            Rectangle {
                anchors.fill: parent
                radius: height / 2
                color: Qt.alpha(CvThemeContext.palette.textMuted, 0.3)
            }
            Rectangle {
                width: slider.visualPosition * parent.width
                height: parent.height
                radius: height / 2
                color: CvThemeContext.palette.accent
            }
        }
        handle: Rectangle {
            x: slider.leftPadding + slider.visualPosition * slider.availableWidth - width / 2
            y: slider.topPadding + (slider.availableHeight - height) / 2
            width: 10
            height: 10
            radius: 5
            color: CvThemeContext.palette.accent
        }
    }
}
