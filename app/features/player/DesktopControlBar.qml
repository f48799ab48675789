import QtQuick
import Lirafon.Core
import Lirafon.PlayerState
import Lirafon.Widgets

// The desktop player's bottom bar: the seek section, then the transport and the options in centred
// lines that wrap rather than overflow, left to right whatever the interface direction.
Item {
    id: bar
    objectName: "desktopControlBar"

    // The current Track.
    property var track

    readonly property Holder _playback: Holder { provider: "playbackStateProvider" }
    readonly property Holder _preparing: Holder { provider: "playbackPreparingProvider" }
    readonly property var playback: _playback.value ?? null
    readonly property SleepTimerState _sleep: SleepTimerState {}
    readonly property bool busy: _preparing.value === true || (playback ? playback.busy : false)

    implicitHeight: column.implicitHeight + 12 + 16

    Rectangle {
        width: parent.width
        height: 1
        color: Qt.alpha(CvThemeContext.palette.border, 0.35)
    }
    Column {
        id: column
        anchors.fill: parent
        anchors.leftMargin: 60
        anchors.rightMargin: 60
        anchors.topMargin: 12
        anchors.bottomMargin: 16
        spacing: 8
        LayoutMirroring.enabled: false
        LayoutMirroring.childrenInherit: true

        ProgressSection {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width, 640)
        }
        CenteredFlow {
            id: flow
            objectName: "desktopControlFlow"
            width: parent.width
            height: implicitHeight
            spacing: 16
            lineSpacing: 8

            ShuffleButton {
                iconSize: 22
                playback: bar.playback
            }
            PlayerIconButton {
                objectName: "playerPrevious"
                glyph: "skip_previous"
                iconSize: 28
                color: CvThemeContext.palette.text
                tooltip: PlayerTexts.previous
                onTapped: PlayActions.skipToPrevious()
            }
            GradientPlayButton {
                playing: bar.playback ? bar.playback.playing : false
                busy: bar.busy
                size: 64
                iconSize: 28.16
                ringSize: 25.6
                ringStroke: 2.6
            }
            PlayerIconButton {
                objectName: "playerNext"
                glyph: "skip_next"
                iconSize: 28
                color: CvThemeContext.palette.text
                tooltip: PlayerTexts.next
                onTapped: PlayActions.skipToNext()
            }
            RepeatButton {
                iconSize: 22
                playback: bar.playback
                activeColor: CvThemeContext.palette.secondary
            }
            Rectangle {
                width: 1
                height: 28
                color: Qt.alpha(CvThemeContext.palette.border, 0.4)
            }
            QualityChip {
                track: bar.track
            }
            PlayerIconButton {
                objectName: "playerEffectsButton"
                glyph: "equalizer"
                iconSize: 22
                color: CvThemeContext.palette.textMuted
                tooltip: PlayerTexts.effectsTooltip
                onTapped: PlayerSheets.showAudioEffectsSheet(bar)
            }
            SleepTimerButton {
                active: bar._sleep.active
                iconSize: 22
            }
            PlayerIconButton {
                objectName: "playerMoreButton"
                glyph: "more_vert"
                iconSize: 22
                color: CvThemeContext.palette.textMuted
                tooltip: PlayerTexts.more
                onTapped: PlayerSheets.showPlayerMenu(bar, bar.track)
            }
        }
    }

    // Messages stand above it.
    Component.onCompleted: CvSnackBar.keepAbove(bar)
}
