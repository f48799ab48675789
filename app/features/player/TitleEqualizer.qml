import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// Eleven bars in the brand gradient beside the desktop player's title, moving while playing.
NowPlayingBars {
    objectName: "titleEqualizer"

    readonly property Holder _playing: Holder { provider: "isPlayingProvider" }

    barsHeight: 34
    gradient: CvThemeContext.palette.brandGradient
    heights: [0.3, 0.7, 0.45, 0.9, 0.6, 1.0, 0.5, 0.8, 0.4, 0.75, 0.55]
    barWidth: 5
    gap: 3
    period: 1000
    stagger: 80
    animating: _playing.value === true
}
