pragma ComponentBehavior: Bound

import QtQuick
import Lirafon.Core
import Lirafon.PlayerState
import Lirafon.Widgets
import Lirafon.Detail

// The post's tracks, one row each: in the narrow layout numbered from two tracks on and marked
// locked when they cannot be played; on the desktop the numbered table with each track's heart,
// playlist and more actions. A tap plays the post from that track; more opens the track's menu.
Column {
    id: list
    objectName: "postTrackList"

    required property PostDetailState page
    property bool desktop: false

    readonly property Holder _playingKey: Holder { provider: "playingKeyProvider" }
    readonly property CvNumberFormatting _numbers: CvNumberFormatting {}

    function _isPlaying(track) {
        return list._playingKey.value !== ""
            && PlayActions.trackKey(track.postId, track.trackIndex, track.deeplink) === list._playingKey.value
    }
    Repeater {
        model: list.desktop ? null : list.page.tracks
        // A slot around the row: TrackRow has an `index` of its own, the number it shows.
        delegate: Item {
            id: slot
            required property int index
            required property var record

            width: list.width
            height: row.height

            TrackRow {
                id: row
                objectName: "postTrack" + slot.index
                width: slot.width
                title: slot.record.title
                subtitle: slot.record.singer
                cover: slot.record.cover
                index: list.page.numbered ? slot.index + 1 : -1
                disabled: slot.record.isLocked
                divider: true
                nowPlaying: list._isPlaying(slot.record)
                trailing: MoreButton {
                    id: rowMore
                    objectName: "postTrackMore" + slot.index
                    size: 20
                    tooltip: list.page.moreOptionsText
                    onTapped: TrackMenuActions.showTrackMenu(rowMore, list.page.artistsAt(slot.index), list.page.lightAt(slot.index),
                                                             slot.record.isFav, list.page.lyricAt(slot.index),
                                                             () => list.page.reload(), null)
                }
                onTapped: list.page.playFrom(slot.index)
            }
        }
    }
    Repeater {
        model: list.desktop ? list.page.tracks : null
        delegate: PostDesktopTrackRow {
            id: desktopRow
            required property int index
            required property var record

            objectName: "postTrack" + index
            width: list.width
            number: desktopRow.index + 1
            title: record.title
            singer: record.singer
            cover: record.cover
            durationSeconds: record.duration
            disabled: list.page.cannotPlayAt(desktopRow.index)
            nowPlaying: list._isPlaying(record)
            latinDigits: list._numbers.cvLatinDigits
            trailing: TrackRowActions {
                track: list.page.lightAt(desktopRow.index)
                isFavorite: desktopRow.record.isFav
                changedAction: () => list.page.reload()
                more: MoreButton {
                    id: desktopMore
                    objectName: "postTrackMore" + desktopRow.index
                    size: 20
                    tooltip: list.page.moreOptionsText
                    onTapped: TrackMenuActions.showTrackMenu(desktopMore, list.page.artistsAt(desktopRow.index),
                                                             list.page.lightAt(desktopRow.index), desktopRow.record.isFav,
                                                             list.page.lyricAt(desktopRow.index), () => list.page.reload(), null)
                }
            }
            onTapped: list.page.playFrom(desktopRow.index)
        }
    }
}
