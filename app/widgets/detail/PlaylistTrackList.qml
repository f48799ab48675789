pragma ComponentBehavior: Bound

import QtQuick
import Lirafon.Core
import Lirafon.Data
import Lirafon.PlayerState
import Lirafon.Widgets

// The tracks of a playlist page in its order. A tap plays the whole list from that row; a row
// shows whether it plays now, a lock when it has no source, and a more button that asks the page
// for its menu. Compact rows are numbered track rows with a divider; on the desktop shell they are
// the post page's rows with the track's own actions, whose changes the page hears of.
Column {
    id: list
    objectName: "playlistTracks"

    // TrackLight records: a list model.
    required property var tracks
    required property string moreTooltip
    property bool desktop: false
    // Called after a desktop row's own actions changed something.
    property var changedAction: null

    // The more button of the row at `row` was tapped.
    signal menuRequested(Item opener, int row)

    readonly property CvNumberFormatting _numbers: CvNumberFormatting {}
    readonly property Holder _playingKey: Holder { provider: "playingKeyProvider" }

    function _isPlaying(track) {
        return list._playingKey.value !== ""
            && PlayActions.trackKey(track.postId, track.trackIndex, track.deeplink) === list._playingKey.value
    }

    Repeater {
        model: list.desktop ? null : list.tracks
        // A slot around the row: TrackRow has an `index` of its own, the number it shows.
        delegate: Item {
            id: slot
            required property int index
            required property trackLight record

            width: list.width
            height: row.height

            TrackRow {
                id: row
                objectName: "playlistTrack" + slot.index
                width: slot.width
                track: slot.record
                index: slot.index + 1
                divider: true
                nowPlaying: list._isPlaying(slot.record)
                trailing: MoreButton {
                    id: rowMore
                    objectName: "playlistTrackMore" + slot.index
                    size: 20
                    tooltip: list.moreTooltip
                    onTapped: list.menuRequested(rowMore, slot.index)
                }
                onTapped: PlayActions.playAll(list.tracks, slot.index)
            }
        }
    }
    Repeater {
        model: list.desktop ? list.tracks : null
        delegate: PostDesktopScope {
            id: desktopRow
            required property int index
            required property trackLight record

            width: list.width
            height: line.height

            PostDesktopTrackRow {
                id: line
                objectName: "playlistTrack" + desktopRow.index
                width: desktopRow.width
                number: desktopRow.index + 1
                title: desktopRow.record.title
                singer: desktopRow.record.singer
                cover: desktopRow.record.cover
                durationSeconds: 0
                disabled: !desktopRow.record.hasSource
                nowPlaying: list._isPlaying(desktopRow.record)
                latinDigits: list._numbers.cvLatinDigits
                trailing: TrackRowActions {
                    track: desktopRow.record
                    isFavorite: false
                    changedAction: list.changedAction
                    more: MoreButton {
                        id: desktopMore
                        objectName: "playlistTrackMore" + desktopRow.index
                        size: 20
                        tooltip: list.moreTooltip
                        onTapped: list.menuRequested(desktopMore, desktopRow.index)
                    }
                }
                onTapped: PlayActions.playAll(list.tracks, desktopRow.index)
            }
        }
    }
}
