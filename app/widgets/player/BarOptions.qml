import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// The desktop bar's options, left to right and as narrow as they are: the quality badge, the queue
// and lyrics panels, the effects, the sleep timer, the volume and the full player.
Row {
    id: options
    objectName: "barOptions"

    // The current Track.
    property var track

    readonly property Holder _panel: Holder { provider: "sidePanelProvider" }
    readonly property var _panels: _panel.controller
    // SidePanel's queue and lyric; its keys are lower case, which QML cannot name.
    readonly property int _queuePanel: 1
    readonly property int _lyricPanel: 2
    readonly property SleepTimerState _sleep: SleepTimerState {}

    spacing: 0
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    QualityBadge {
        anchors.verticalCenter: parent.verticalCenter
        track: options.track
    }
    Item {
        width: 4
        height: 1
    }
    PlayerIconButton {
        objectName: "barQueueToggle"
        anchors.verticalCenter: parent.verticalCenter
        width: 36
        glyph: "queue_music"
        iconSize: 19
        color: options._panel.value === options._queuePanel ? CvThemeContext.palette.accent : CvThemeContext.palette.textMuted
        tooltip: PlayerTexts.queue
        onTapped: options._panels.toggle(options._queuePanel)
    }
    PlayerIconButton {
        objectName: "barLyricsToggle"
        anchors.verticalCenter: parent.verticalCenter
        width: 36
        glyph: "lyrics"
        iconSize: 19
        color: options._panel.value === options._lyricPanel ? CvThemeContext.palette.accent : CvThemeContext.palette.textMuted
        tooltip: PlayerTexts.lyricsPanel
        onTapped: options._panels.toggle(options._lyricPanel)
    }
    PlayerIconButton {
        objectName: "barEffects"
        anchors.verticalCenter: parent.verticalCenter
        width: 36
        glyph: "equalizer"
        iconSize: 19
        color: CvThemeContext.palette.textMuted
        tooltip: PlayerTexts.effectsTooltip
        onTapped: PlayerSheets.showAudioEffectsSheet(options)
    }
    SleepTimerButton {
        anchors.verticalCenter: parent.verticalCenter
        active: options._sleep.active
        iconSize: 19
    }
    VolumeControl {
        anchors.verticalCenter: parent.verticalCenter
    }
    PlayerIconButton {
        objectName: "barFullPlayer"
        anchors.verticalCenter: parent.verticalCenter
        width: 36
        glyph: "open_in_full"
        iconSize: 19
        color: CvThemeContext.palette.textMuted
        tooltip: PlayerTexts.fullPlayer
        onTapped: PlayActions.openPlayer()
    }
}
