import QtQuick
import Lirafon.Core
import Lirafon.PlayerState
import Lirafon.Widgets
import Lirafon.Home

// One track of the trending card, left to right: the cover, the title over the singer, play and
// more. A tap on the row opens the track's link; play starts the card's list from this track, or
// pauses and resumes it while it is the current one; more opens the track menu.
Item {
    id: row
    objectName: "trendingRow"

    required property var track
    // The track's artists, for the track menu.
    property var artists
    // The card's list, a model of TrackLight records, and the track's place in it.
    property var tracks
    property int position: 0

    readonly property string playTooltip: "پخش"
    readonly property string pauseTooltip: "توقف"
    readonly property Holder _playingKey: Holder { provider: "playingKeyProvider" }
    readonly property Holder _isPlaying: Holder { provider: "isPlayingProvider" }
    readonly property bool current: _playingKey.value !== ""
                                    && PlayActions.trackKey(track.postId, track.trackIndex, track.deeplink) === _playingKey.value
    readonly property bool playing: current && _isPlaying.value === true

    implicitHeight: 72
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    Rectangle {
        width: parent.width
        height: 64
        radius: 8
        color: Qt.alpha("black", 0.22)

        CvTapArea {
            radius: 8
            anchors.fill: parent
            onTapped: Deeplink.open(row.track.deeplink)
        }
        CvImage {
            id: cover
            x: 8
            anchors.verticalCenter: parent.verticalCenter
            width: 48
            height: 48
            radius: 10
            source: row.track.cover
        }
        Column {
            anchors.left: cover.right
            anchors.leftMargin: 12
            anchors.right: buttons.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter

            Text {
                objectName: "trendingRowTitle"
                width: parent.width
                text: row.track.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                horizontalAlignment: Text.AlignLeft
                font.family: CvThemeContext.textTheme.titleSmall.font.family
                font.pixelSize: 14 * CvTextScale.factor
                font.weight: Font.DemiBold
                color: "white"
            }
            Text {
                width: parent.width
                visible: text !== ""
                text: row.track.singer
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                horizontalAlignment: Text.AlignLeft
                font.family: CvThemeContext.textTheme.bodySmall.font.family
                font.pixelSize: 12 * CvTextScale.factor
                color: CvThemeContext.palette.secondary
            }
        }
        Row {
            id: buttons
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4

            RowIcon {
                objectName: "trendingRowPlay"
                icon: row.playing ? "pause" : "play_arrow"
                tooltip: row.playing ? row.pauseTooltip : row.playTooltip
                filled: true
                highlighted: row.current
                onTapped: {
                    if (!row.current)
                        PlayActions.playAll(row.tracks, row.position);
                    else if (row.playing)
                        PlayActions.pause();
                    else
                        PlayActions.play();
                }
            }
            RowIcon {
                id: more
                objectName: "trendingRowMore"
                icon: "more_vert"
                onTapped: TrackMenuActions.showTrackMenu(more, row.artists, row.track, false, undefined, null, null)
            }
        }
    }
}
