pragma ComponentBehavior: Bound

import QtQuick
import Lirafon.Core
import Lirafon.Data
import Lirafon.PlayerState
import Lirafon.Widgets
import Lirafon.Artist

// The popular-tracks tab: one row per top track, numbered from 1 and marked while it plays. A tap
// plays all the top tracks from that one; the more button opens the track's menu, and a change
// made there reads the artist again. Outside the desktop shell the rows are track rows with a
// divider; on it they form the desktop track table.
Column {
    id: list
    objectName: "artistTopTracks"

    required property ArtistScreenState page
    property bool desktop: false

    readonly property Holder _playingKey: Holder { provider: "playingKeyProvider" }

    topPadding: 8
    bottomPadding: 32

    function isPlaying(track: var): bool {
        return list._playingKey.value !== "" && list._playingKey.value === PlayActions.trackKey(track.postId, track.trackIndex, track.deeplink)
    }
    function openMenu(opener: Item, track: var, row: int) {
        TrackMenuActions.showTrackMenu(opener, list.page.topTrackArtists(row), track, false, undefined, () => list.page.reload(), null)
    }

    Repeater {
        model: list.desktop ? null : list.page.topTracks
        // The row's own `index` is the number it shows, so the model's index stays on the slot.
        delegate: Item {
            id: slot
            required property trackLight record
            required property int index
            width: list.width
            height: narrowRow.height

            TrackRow {
                id: narrowRow
                objectName: "artistTopTrack"
                width: slot.width
                index: slot.index + 1
                track: slot.record
                divider: true
                nowPlaying: list.isPlaying(slot.record)
                trailing: RowAction {
                    objectName: "artistTopTrackMore"
                    icon: "more_vert"
                    label: list.page.moreLabel
                    action: () => list.openMenu(narrowRow, slot.record, slot.index)
                }
                onTapped: PlayActions.playAll(list.page.topTracks, slot.index)
            }
        }
    }

    PostDesktopScope {
        width: list.width
        visible: list.desktop

        Column {
            width: parent.width

            Repeater {
                model: list.desktop ? list.page.topTracks : null
                delegate: PostDesktopTrackRow {
                    id: desktopRow
                    required property trackLight record
                    required property int index
                    objectName: "artistTopTrack"
                    width: list.width
                    number: desktopRow.index + 1
                    title: desktopRow.record.title
                    singer: desktopRow.record.singer
                    cover: desktopRow.record.cover
                    disabled: !desktopRow.record.hasSource
                    nowPlaying: list.isPlaying(desktopRow.record)
                    trailing: TrackRowActions {
                        track: desktopRow.record
                        isFavorite: false
                        changedAction: () => list.page.reload()
                        more: RowAction {
                            objectName: "artistTopTrackMore"
                            icon: "more_vert"
                            label: list.page.moreLabel
                            action: () => list.openMenu(desktopRow, desktopRow.record, desktopRow.index)
                        }
                    }
                    onTapped: PlayActions.playAll(list.page.topTracks, desktopRow.index)
                }
            }
        }
    }
}
