import QtQuick
import QtQuick.Controls.Basic
import Lirafon.Core
import Lirafon.PlayerState
import Lirafon.Widgets

// The desktop bar's volume: a mute button and a 90-wide slider, left to right. It shows the
// handler's level, so that a mute by the M key is the mute this button undoes, back to the level
// the key left; a drag down to 0 is no mute to remember.
Row {
    id: control
    objectName: "volumeControl"

    readonly property Holder _volume: Holder { provider: "userVolumeProvider" }
    readonly property real level: typeof _volume.value === "number" ? _volume.value : 1.0
    // The level before the last mute.
    property real remembered: 1.0
    property real _previous: 1.0
    // The level the slider last asked for, until the handler has it; -1 for none.
    property real _dragged: -1

    function _toggleMute() {
        if (control.level !== 0) {
            control.remembered = control.level
            PlayActions.setVolume(0)
        } else {
            PlayActions.setVolume(control.remembered !== 0 ? control.remembered : 1.0)
        }
    }

    onLevelChanged: {
        if (control.level === 0 && control._previous !== 0 && control._dragged !== 0)
            control.remembered = control._previous
        control._dragged = -1
        control._previous = control.level
    }
    Component.onCompleted: control._previous = control.level

    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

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
        onMoved: {
            control._dragged = slider.value
            PlayActions.setVolume(slider.value)
        }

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

            CvFocusRing {
                anchors.centerIn: parent
                width: 20
                height: 20
                visible: slider.visualFocus
                radius: width / 2
            }
        }
    }
}
