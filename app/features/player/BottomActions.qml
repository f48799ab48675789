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
    readonly property string lyric: _lyric.text
    readonly property Holder _effects: Holder { provider: "audioEffectsProvider" }
    readonly property bool _equalizerOn: _effects.value ? _effects.value.equalizerEnabled : false
    readonly property Holder _crossfade: Holder { provider: "crossfadeProvider" }
    readonly property int _crossfadeSeconds: typeof _crossfade.value === "number" ? _crossfade.value : 0
    readonly property SleepTimerState _sleep: SleepTimerState {}

    spacing: 0

    component ActionButton: PlayerIconButton {
        property bool active: false
        Layout.fillWidth: true
        // Equal shares of the row, whatever each button's own width.
        Layout.preferredWidth: 1
        iconSize: 24
        color: !enabled ? Qt.alpha(CvThemeContext.palette.textMuted, 0.4)
                        : active ? CvThemeContext.palette.accent : CvThemeContext.palette.textMuted
    }

    ActionButton {
        objectName: "playerQueueButton"
        glyph: "queue_music"
        tooltip: PlayerTexts.queue
        onTapped: PlayerSheets.showQueueSheet(actions)
    }
    ActionButton {
        objectName: "playerLyricsButton"
        glyph: "lyrics"
        tooltip: PlayerTexts.lyrics
        enabled: actions.lyric.length > 0
        active: enabled
        onTapped: PlayerSheets.showLyricSheet(actions, actions.lyric, actions.track.title)
    }
    ActionButton {
        objectName: "playerEffectsButton"
        glyph: "equalizer"
        tooltip: PlayerTexts.effectsTooltip
        active: actions._equalizerOn || actions._crossfadeSeconds > 0
        onTapped: PlayerSheets.showAudioEffectsSheet(actions)
    }
    Item {
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        implicitHeight: sleep.implicitHeight
        SleepTimerButton {
            id: sleep
            anchors.centerIn: parent
            active: actions._sleep.active
            iconSize: 24
        }
    }
    ActionButton {
        objectName: "playerMoreButton"
        glyph: "more_vert"
        tooltip: PlayerTexts.more
        onTapped: PlayerSheets.showPlayerMenu(actions, actions.track)
    }
}
