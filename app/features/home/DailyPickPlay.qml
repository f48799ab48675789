import QtQuick
import Lirafon.Core
import Lirafon.PlayerState
import Lirafon.Widgets

// The daily pick's play button: plays the section from its first track; while that track plays it
// pauses it, and while it is paused it resumes it, without asking for the track again.
CvGradientButton {
    id: button
    objectName: "dailyPickPlay"

    // The section's TrackLight records; the first is the pick.
    property var tracks
    property var pick

    readonly property string playLabel: "Play"
    readonly property string pauseLabel: "Pause"
    readonly property Holder _playingKey: Holder { provider: "playingKeyProvider" }
    readonly property Holder _isPlaying: Holder { provider: "isPlayingProvider" }
    readonly property bool current: !!pick && _playingKey.value !== ""
                                    && PlayerActions.trackKey(pick.postId, pick.trackIndex, pick.deeplink) === _playingKey.value
    readonly property bool playing: current && _isPlaying.value === true

    compact: true
    label: playing ? pauseLabel : playLabel
    icon: playing ? "pause" : "play_arrow"
    onClicked: {
        if (!button.current)
            PlayActions.playAll(button.tracks, 0);
        else if (button.playing)
            PlayerActions.pause();
        else
            PlayerActions.play();
    }
}
