import QtQuick
import QtQuick.Layouts
import Lirafon.Core
import Lirafon.Widgets

// The full player below 1024 wide: over the cover-tinted backdrop, the top bar, the cover taking
// the free height, the track, the seek section, the transport and the bottom actions.
Item {
    id: player
    objectName: "narrowPlayer"

    // The current Track.
    property var track

    readonly property Holder _colors: Holder { provider: "nowPlayingColorsProvider" }
    readonly property var colors: _colors.value ?? null

    PlayerBackdrop {
        anchors.fill: parent
        cover: player.track.cover
        colors: player.colors
        coverStops: player.colors
                    ? [Qt.alpha(player.colors.base, 0.55), Qt.alpha(player.colors.base, 0.9), player.colors.deep]
                    : []
        plainStops: [Qt.alpha(CvThemeContext.palette.background, 0.72), Qt.alpha(CvThemeContext.palette.background, 0.846),
                     CvThemeContext.palette.background]
    }
    ColumnLayout {
        anchors.fill: parent
        anchors.bottomMargin: SystemInsets.bottom + 16
        spacing: 0

        PlayerTopBar {
            Layout.fillWidth: true
            genre: player.track.genre
        }
        CoverStage {
            Layout.fillWidth: true
            Layout.fillHeight: true
            cover: player.track.cover
            desktop: false
        }
        NarrowTrackInfo {
            Layout.fillWidth: true
            track: player.track
        }
        ProgressSection {
            Layout.fillWidth: true
        }
        NarrowControls {
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.topMargin: 12
            Layout.bottomMargin: 12
        }
        BottomActions {
            Layout.fillWidth: true
            track: player.track
        }
    }
    LyricsAutoOpen {
        title: player.track ? player.track.title : ""
    }
}
