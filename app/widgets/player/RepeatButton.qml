import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// The repeat mode, cycled by taps from none to all, all to one and one to none; muted in mode
// none, else in `activeColor`.
PlayerIconButton {
    id: button
    objectName: "repeatButton"

    // The playback state (PlaybackState), or null before the first one.
    property var playback: null
    property color activeColor: CvThemeContext.palette.secondary
    readonly property string mode: playback ? playback.repeatMode : "none"

    glyph: mode === "one" ? "repeat_one" : "repeat"
    color: mode === "none" ? CvThemeContext.palette.textMuted : activeColor
    tooltip: PlayerTexts.repeat
    onTapped: PlayActions.setRepeatMode(mode === "none" ? "all" : mode === "all" ? "one" : "none")
}
