import QtQuick
import Lirafon.Core
import Lirafon.Data
import Lirafon.Widgets
import Lirafon.Library

// One of the listener's playlists: its mosaic, title, the count of its tracks (" · عمومی" when
// public) and its options; a tap opens the playlist's page.
TrackRow {
    id: row
    objectName: "playlistRow"

    required property userPlaylist playlist
    required property LibraryScreenState screenState

    readonly property string moreTooltip: "گزینه‌های بیشتر"

    title: row.playlist.title
    subtitle: row.screenState.playlistSubtitle(row.playlist)
    disabled: false
    leading: PlaylistCover {
        covers: row.playlist.covers
        fallbackCover: row.playlist.cover
        size: 52
        radius: 8
    }
    trailing: RoundIconButton {
        id: more
        objectName: "playlistRowMore"
        glyph: "more_vert"
        tooltip: row.moreTooltip
        onTapped: LibrarySheets.showPlaylistMenu(more, row.playlist)
    }
    onTapped: Router.push(Locations.userPlaylist(row.playlist.id))
}
