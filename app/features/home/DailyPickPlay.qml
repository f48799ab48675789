import QtQuick
import Lirafon.Core
import Lirafon.PlayerState
import Lirafon.Widgets

// The daily pick's play button: plays the section from its first track; while that track plays it
// pauses it, and while it is paused it resumes it, without asking for the track again.
CvGradientButton {
    id: button
    objectName: "dailyPickPlay"

    // The section's list model of TrackLight records; the first is the pick.
    property var tracks
    // The TrackLight; untyped, as Qt 6.4's QML tools do not know the 64-bit ids it is keyed by.
    property var pick

    readonly property string playLabel: "Play"
    readonly property string pauseLabel: "Pause"
    readonly property Holder _playingKey: Holder { provider: "playingKeyProvider" }
    readonly property Holder _isPlaying: Holder { provider: "isPlayingProvider" }
    readonly property bool current: _playingKey.value !== ""
                                    && PlayActions.trackKey(pick.postId, pick.trackIndex, pick.deeplink) === _playingKey.value
    readonly property bool playing: current && _isPlaying.value === true

    compact: true
    label: playing ? pauseLabel : playLabel
    icon: playing ? "pause" : "play_arrow"
    onClicked: {
        if (!button.current)
            PlayActions.playAll(button.tracks, 0);
        else if (button.playing)
            PlayActions.pause();
        else
            PlayActions.play();
    }
}
