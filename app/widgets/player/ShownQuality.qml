import QtQuick
import Lirafon.Core
import Lirafon.PlayerState

// The quality the player's quality controls name: the one playing, else the preferred one; ""
// while neither is known (automatic choice).
QtObject {
    id: shown

    readonly property string preferredKey: typeof preferred.value === "string" ? preferred.value : ""
    readonly property string playingKey: typeof playing.value === "string" ? playing.value : ""
    readonly property string key: playingKey !== "" ? playingKey : preferredKey
    readonly property string label: PlaybackQualities.label(key)
    readonly property string shortLabel: key !== "" ? PlaybackQualities.shortLabel(key) : ""

    property Holder preferredHolder: Holder {
        id: preferred
        provider: "qualityProvider"
    }
    property Holder playingHolder: Holder {
        id: playing
        provider: "activeQualityProvider"
    }
}
