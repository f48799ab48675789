import QtQuick
import QtQuick.Layouts
import Lirafon.Core
import Lirafon.Widgets

// The narrow player's bottom row, spaced evenly: the queue, the lyrics (dimmed without a lyric),
// the effects, the sleep timer and more.
RowLayout {
    id: actions
    objectName: "bottomActions"

    // The current Track.
    property var track

    readonly property Holder _lyric: Holder { provider: "currentLyricProvider" }
    readonly property string lyric: _lyric.value ?? ""

    spacing: 0

    component ActionButton: PlayerIconButton {
        property bool active: false
        Layout.fillWidth: true
        iconSize: 24
        color: !enabled ? Qt.alpha(CvThemeContext.palette.textMuted, 0.4)
                        : active ? CvThemeContext.palette.accent : CvThemeContext.palette.textMuted
    }

    ActionButton {
        objectName: "playerQueueButton"
        glyph: "queue_music"
        tooltip: PlayerTexts.queue
        // Placeholder of PlayerSheets.showQueueSheet until the queue sheet lands.
        onTapped: {}
    }
    ActionButton {
        objectName: "playerLyricsButton"
        glyph: "lyrics"
        tooltip: PlayerTexts.lyrics
        enabled: actions.lyric !== ""
        active: enabled
        onTapped: PlayerSheets.showLyricSheet(actions, actions.lyric, actions.track.title)
    }
    ActionButton {
        objectName: "playerEffectsButton"
        glyph: "equalizer"
        tooltip: PlayerTexts.effectsTooltip
        // Placeholder of the effects state (accent while the equaliser is on or a crossfade is set)
        // and of PlayerSheets.showAudioEffectsSheet until the effects sheet lands.
        onTapped: {}
    }
    // Placeholder of SleepTimerButton (size 24) until the sleep-timer sheet's pieces land.
    Item {
        objectName: "sleepTimerButtonPlaceholder"
        Layout.fillWidth: true
        implicitHeight: 48
    }
    ActionButton {
        objectName: "playerMoreButton"
        glyph: "more_vert"
        tooltip: PlayerTexts.more
        // Placeholder of PlayerSheets.showPlayerMenu until the player menu lands.
        onTapped: {}
    }
}
