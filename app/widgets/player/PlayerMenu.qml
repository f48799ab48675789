import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// The full player's more-options sheet for the current track: add to a playlist, share, go to its
// singers or to its album. A file of this computer has none of them. Every row closes the menu
// before it acts, in the view that opened the menu, which outlives it.
CvBottomSheet {
    id: menu
    objectName: "playerMenu"

    property Item opener: null
    // The current Track.
    property var track: null

    readonly property bool _catalog: menu.track !== null && menu.track.postId > 0

    Item {
        width: 1
        height: 8
    }
    TrackMenuRow {
        entry: "addToPlaylist"
        visible: menu._catalog
        icon: "playlist_add"
        iconColor: CvThemeContext.palette.textMuted
        label: PlayerTexts.addToPlaylist
        onTapped: {
            menu.close()
            LibrarySheets.showAddToPlaylistSheet(menu.opener, menu.track.postId, menu.track.trackIndex)
        }
    }
    TrackMenuRow {
        entry: "share"
        visible: menu._catalog
        icon: "share"
        iconColor: CvThemeContext.palette.textMuted
        label: PlayerTexts.share
        onTapped: {
            menu.close()
            TrackMenuActions.shareTrack(menu.opener, menu.track.title, menu.track.shareUrl, menu.track.postId,
                                        menu.track.singer)
        }
    }
    TrackMenuRow {
        entry: "singers"
        visible: menu._catalog && menu.track.artists.length > 0
        icon: "person"
        iconColor: CvThemeContext.palette.textMuted
        label: PlayerTexts.goToSingers
        onTapped: {
            menu.close()
            ArtistLinks.openArtists(menu.opener, menu.track.artists)
        }
    }
    TrackMenuRow {
        entry: "album"
        visible: menu._catalog && menu.track.isAlbum
        icon: "album"
        iconColor: CvThemeContext.palette.textMuted
        label: PlayerTexts.goToAlbum
        onTapped: {
            menu.close()
            Deeplink.open("lirafon" + "://post/" + menu.track.postId)
        }
    }
    Item {
        width: 1
        height: 12
    }
}
