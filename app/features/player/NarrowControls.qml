import QtQuick
import QtQuick.Layouts
import Lirafon.Core
import Lirafon.PlayerState
import Lirafon.Widgets

// The narrow player's transport, spaced evenly left to right whatever the interface direction.
RowLayout {
    id: controls
    objectName: "narrowControls"

    readonly property Holder _playback: Holder { provider: "playbackStateProvider" }
    readonly property Holder _preparing: Holder { provider: "playbackPreparingProvider" }
    readonly property var playback: _playback.value ?? null
    readonly property bool busy: _preparing.value === true || (playback ? playback.busy : false)

    spacing: 0
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    ShuffleButton {
        Layout.alignment: Qt.AlignHCenter
        Layout.fillWidth: true
        playback: controls.playback
    }
    PlayerIconButton {
        objectName: "playerPrevious"
        Layout.fillWidth: true
        implicitWidth: 56
        glyph: "skip_previous"
        iconSize: 38
        color: CvThemeContext.palette.text
        tooltip: PlayerTexts.previous
        onTapped: PlayActions.skipToPrevious()
    }
    Item {
        Layout.fillWidth: true
        implicitWidth: 66
        implicitHeight: 66

        GradientPlayButton {
            anchors.centerIn: parent
            playing: controls.playback ? controls.playback.playing : false
            busy: controls.busy
            size: 66
            iconSize: 36
            ringSize: 26
            ringStroke: 2.6
        }
    }
    PlayerIconButton {
        objectName: "playerNext"
        Layout.fillWidth: true
        implicitWidth: 56
        glyph: "skip_next"
        iconSize: 38
        color: CvThemeContext.palette.text
        tooltip: PlayerTexts.next
        onTapped: PlayActions.skipToNext()
    }
    RepeatButton {
        Layout.fillWidth: true
        playback: controls.playback
        activeColor: CvThemeContext.palette.accent
    }

    // Messages stand above it.
    Component.onCompleted: CvSnackBar.keepAbove(controls)
}
