import QtQuick
import QtQuick.Layouts
import Lirafon.Core
import Lirafon.Widgets

// The full player from 1024 wide: over the cover-tinted backdrop, the top bar, three columns (the
// lyrics, the cover with the title, the queue) and the control bar. The columns follow the
// interface direction, so the lyrics stand at the right.
Item {
    id: player
    objectName: "desktopPlayer"

    // The current Track.
    property var track

    readonly property Holder _colors: Holder { provider: "nowPlayingColorsProvider" }
    readonly property var colors: _colors.value ?? null
    readonly property Holder _lyric: Holder { provider: "currentLyricProvider" }
    readonly property string lyric: _lyric.text

    PlayerBackdrop {
        anchors.fill: parent
        cover: player.track.cover
        colors: player.colors
        coverStops: player.colors
                    ? [Qt.alpha(player.colors.base, 0.8), Qt.alpha(player.colors.deep, 0.94), player.colors.deep]
                    : []
        plainStops: [Qt.alpha(CvThemeContext.palette.background, 0.7), Qt.alpha(CvThemeContext.palette.background, 0.799),
                     Qt.alpha(CvThemeContext.palette.background, 0.92)]
    }
    ColumnLayout {
        anchors.fill: parent
        anchors.bottomMargin: SystemInsets.bottom
        spacing: 0

        DesktopPlayerTopBar {
            Layout.fillWidth: true
            genre: player.track.genre
        }
        RowLayout {
            id: columns
            objectName: "desktopPlayerColumns"

            // The columns share the width 10 : 11 : 10 after the two gaps.
            readonly property real share: Math.max(0, width - 2 * spacing) / 31

            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.leftMargin: 40
            Layout.rightMargin: 40
            Layout.topMargin: 10
            Layout.bottomMargin: 24
            spacing: 30

            SideColumn {
                objectName: "desktopLyricsColumn"
                Layout.fillHeight: true
                Layout.preferredWidth: 10 * columns.share
                title: PlayerTexts.lyrics

                PlayerLyricView {
                    anchors.fill: parent
                    visible: player.lyric.length > 0
                }
                EmptyColumn {
                    objectName: "desktopLyricsEmpty"
                    anchors.fill: parent
                    visible: player.lyric.length === 0
                    icon: "lyrics"
                    text: PlayerTexts.noLyricColumn
                }
            }
            CenterStage {
                Layout.fillHeight: true
                Layout.preferredWidth: 11 * columns.share
                track: player.track
            }
            SideColumn {
                objectName: "desktopQueueColumn"
                Layout.fillHeight: true
                Layout.preferredWidth: 10 * columns.share
                title: PlayerTexts.queue

                PlayerQueueList {
                    anchors.fill: parent
                }
            }
        }
        DesktopControlBar {
            Layout.fillWidth: true
            Layout.preferredHeight: implicitHeight
            track: player.track
        }
    }
}
