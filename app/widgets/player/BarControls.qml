import QtQuick
import QtQuick.Layouts
import Lirafon.Core
import Lirafon.PlayerState
import Lirafon.Widgets

// The desktop bar's transport, left to right and centred, over the seek row.
ColumnLayout {
    id: controls
    objectName: "barControls"

    readonly property Holder _playback: Holder { provider: "playbackStateProvider" }
    readonly property var playback: _playback.value ?? null

    spacing: 0
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    Row {
        Layout.alignment: Qt.AlignHCenter
        spacing: 4

        ShuffleButton {
            anchors.verticalCenter: parent.verticalCenter
            width: 40
            iconSize: 19
            playback: controls.playback
        }
        PlayerIconButton {
            objectName: "barPrevious"
            anchors.verticalCenter: parent.verticalCenter
            width: 40
            glyph: "skip_previous"
            iconSize: 22
            color: CvThemeContext.palette.text
            tooltip: PlayerTexts.previous
            onTapped: PlayActions.skipToPrevious()
        }
        GradientPlayButton {
            anchors.verticalCenter: parent.verticalCenter
            playing: controls.playback ? controls.playback.playing : false
            busy: controls.playback ? controls.playback.busy : false
            size: 48
            iconSize: 24
            ringSize: 20
            ringStroke: 2.2
        }
        PlayerIconButton {
            objectName: "barNext"
            anchors.verticalCenter: parent.verticalCenter
            width: 40
            glyph: "skip_next"
            iconSize: 22
            color: CvThemeContext.palette.text
            tooltip: PlayerTexts.next
            onTapped: PlayActions.skipToNext()
        }
        RepeatButton {
            anchors.verticalCenter: parent.verticalCenter
            width: 40
            iconSize: 19
            playback: controls.playback
            activeColor: CvThemeContext.palette.secondary
        }
    }
    SeekRow {
        Layout.alignment: Qt.AlignHCenter
        Layout.fillWidth: true
        Layout.maximumWidth: 520
    }
}
