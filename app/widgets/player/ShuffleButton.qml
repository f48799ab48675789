import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// Shuffle on or off: in the accent while the queue plays shuffled.
PlayerIconButton {
    id: button
    objectName: "shuffleButton"

    // The playback state (PlaybackState), or null before the first one.
    property var playback: null
    readonly property bool on: playback ? playback.shuffled : false

    glyph: "shuffle"
    color: on ? CvThemeContext.palette.accent : CvThemeContext.palette.textMuted
    tooltip: PlayerTexts.shuffle
    onTapped: PlayActions.setShuffled(!on)
}
