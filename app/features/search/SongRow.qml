import QtQuick
import Lirafon.Core
import Lirafon.Data
import Lirafon.PlayerState
import Lirafon.Widgets
import Lirafon.Search

// One song of the search results. Below the desktop width a track row with a more button; on the
// desktop shell a numbered line of the track table that marks the playing song, with the row
// actions. A tap plays the whole list of songs from this one; more opens the song's track menu.
Item {
    id: songRow
    objectName: "searchSongRow"

    property trackLight song
    // The songs of the reply (a list model of TrackLight records) and this one's place in it.
    property var songs
    property int position: 0
    // The song's ArtistRef values, for the track menu.
    property var artists

    readonly property bool desktop: Breakpoints.isDesktopShell(Window.width)
    readonly property Holder _playingKey: Holder { provider: "playingKeyProvider" }

    function play() {
        PlayActions.playAll(songRow.songs, songRow.position)
    }
    function openMenu(opener: Item) {
        TrackMenuActions.showTrackMenu(opener, songRow.artists, songRow.song, false, undefined, null, null)
    }

    implicitHeight: row.implicitHeight

    Loader {
        id: row
        width: parent.width
        sourceComponent: songRow.desktop ? desktopRow : narrowRow
    }

    Component {
        id: narrowRow

        TrackRow {
            track: songRow.song // qmllint disable unqualified
            onTapped: songRow.play() // qmllint disable unqualified
            trailing: RowAction {
                id: narrowMore
                objectName: "searchSongMore"
                icon: "more_vert"
                label: SearchTexts.more
                action: () => songRow.openMenu(narrowMore) // qmllint disable unqualified
            }
        }
    }

    Component {
        id: desktopRow

        PostDesktopScope {
            PostDesktopTrackRow {
                width: parent.width
                number: songRow.position + 1 // qmllint disable unqualified
                // qmllint disable unqualified
                nowPlaying: songRow._playingKey.value !== ""
                            && PlayActions.trackKey(songRow.song.postId, songRow.song.trackIndex, songRow.song.deeplink) === songRow._playingKey.value
                // qmllint enable unqualified
                title: songRow.song.title // qmllint disable unqualified
                singer: songRow.song.singer // qmllint disable unqualified
                cover: songRow.song.cover // qmllint disable unqualified
                disabled: !songRow.song.hasSource // qmllint disable unqualified
                onTapped: songRow.play() // qmllint disable unqualified
                trailing: TrackRowActions {
                    track: songRow.song // qmllint disable unqualified
                    more: RowAction {
                        id: desktopMore
                        objectName: "searchSongMore"
                        icon: "more_vert"
                        label: SearchTexts.more
                        action: () => songRow.openMenu(desktopMore) // qmllint disable unqualified
                    }
                }
            }
        }
    }
}
