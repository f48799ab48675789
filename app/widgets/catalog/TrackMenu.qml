import QtQuick
import Lirafon.Core
import Lirafon.PlayerState
import Lirafon.Widgets

// The sheet of actions on one track: the cover, title and singer over its entries. Every entry
// but the lyric closes the sheet before it acts, and what follows runs for the view that opened
// the sheet, which outlives it. Opened by TrackMenuActions.showTrackMenu.
CvBottomSheet {
    id: menu
    objectName: "trackMenu"

    required property Item opener
    // A TrackLight.
    required property var track
    // ArtistRef values: one opens the artist, several the picker, none hides the entry.
    property var artists: []
    // Whether the caller knows the track to be a favourite; the entry does not follow later
    // changes.
    property bool isFavorite: false
    // The lyric the caller has; undefined fetches it on a tap, "" hides the entry.
    property var lyric: undefined
    // Given by openSheet; the menu answers nothing.
    property SheetOutcome outcome: null
    // Called after the favourite state or the downloaded copy has changed.
    property var changedAction: null
    // Given only by a page that shows one of the user's own playlists.
    property var removeFromPlaylistAction: null

    readonly property Holder _downloadVisible: Holder { provider: "downloadButtonVisibleProvider" }
    readonly property Holder _downloadsSupported: Holder { provider: "downloadsSupportedProvider" }
    readonly property bool _hasArtists: menu.artists !== undefined && menu.artists !== null && menu.artists.length > 0

    Row {
        objectName: "trackMenuHeader"
        width: parent ? parent.width : 0
        height: 56 + 8 + 16
        leftPadding: 20
        rightPadding: 20
        topPadding: 4
        spacing: 14

        CvImage {
            objectName: "trackMenuCover"
            width: 56
            height: 56
            radius: 10
            source: menu.track.cover
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            anchors.verticalCenterOffset: 2
            width: parent.width - 40 - 56 - 14
            spacing: 4
            Text {
                objectName: "trackMenuTitle"
                width: parent.width
                text: menu.track.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.family: CvThemeContext.textTheme.titleMedium.font.family
                font.bold: true
                font.pixelSize: 16 * CvTextScale.factor
                color: CvThemeContext.palette.text
            }
            Text {
                objectName: "trackMenuSinger"
                width: parent.width
                visible: menu.track.singer !== ""
                text: menu.track.singer
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.family: CvThemeContext.textTheme.bodySmall.font.family
                font.pixelSize: 13 * CvTextScale.factor
                color: CvThemeContext.palette.textMuted
            }
        }
    }
    Rectangle {
        width: parent ? parent.width : 0
        height: 1
        color: Qt.alpha(CvThemeContext.palette.border, 0.6)
    }
    Column {
        objectName: "trackMenuEntries"
        width: parent ? parent.width : 0
        topPadding: 4
        bottomPadding: 8

        TrackMenuRow {
            entry: "favorite"
            icon: menu.isFavorite ? "favorite" : "favorite_border"
            filledIcon: menu.isFavorite
            label: menu.isFavorite ? TrackMenuActions.removeFromFavorites : TrackMenuActions.addToFavorites
            onTapped: {
                menu.close()
                TrackMenuActions.toggleFavorite(menu.opener, menu.track.postId, menu.track.trackIndex, menu.isFavorite,
                                                menu.changedAction)
            }
        }
        TrackMenuRow {
            entry: "addToPlaylist"
            icon: "playlist_add"
            label: TrackMenuActions.addToPlaylist
            onTapped: {
                menu.close()
                LibrarySheets.showAddToPlaylistSheet(menu.opener, menu.track.postId, menu.track.trackIndex)
            }
        }
        TrackMenuRow {
            entry: "removeFromPlaylist"
            visible: typeof menu.removeFromPlaylistAction === "function"
            icon: "playlist_remove"
            label: TrackMenuActions.removeFromPlaylist
            onTapped: {
                menu.close()
                const removeFromPlaylist = menu.removeFromPlaylistAction
                removeFromPlaylist()
            }
        }
        TrackMenuRow {
            entry: "playNext"
            icon: "queue_play_next"
            label: TrackMenuActions.playNext
            onTapped: {
                menu.close()
                PlayActions.playNext(menu.track)
            }
        }
        LyricRow {
            visible: menu.track.postId >= 1 && !hidden
            menu: menu
            opener: menu.opener
            track: menu.track
            lyric: menu.lyric
        }
        // The quality question and the outcome come after the menu has closed, over the opener.
        TrackMenuRow {
            entry: "download"
            visible: menu._downloadVisible.value === true
            icon: "download"
            iconColor: CvThemeContext.palette.secondary
            label: TrackMenuActions.download
            onTapped: {
                menu.close()
                DownloadActions.downloadTrack(menu.opener, menu.track)
            }
        }
        TrackMenuRow {
            entry: "share"
            icon: "share"
            label: TrackMenuActions.share
            onTapped: {
                menu.close()
                TrackMenuActions.shareTrack(menu.opener, menu.track.title, menu.track.shareUrl, menu.track.postId,
                                            menu.track.singer)
            }
        }
        TrackMenuRow {
            entry: "artists"
            visible: menu._hasArtists
            icon: "person"
            label: TrackMenuActions.goToArtists
            onTapped: {
                menu.close()
                ArtistLinks.openArtists(menu.opener, menu.artists)
            }
        }
        TrackMenuRow {
            entry: "album"
            visible: menu.track.isAlbum
            icon: "album"
            label: TrackMenuActions.goToAlbum
            onTapped: {
                menu.close()
                Router.push("/post/" + menu.track.postId)
            }
        }
        RemoveFromDevice {
            visible: menu._downloadsSupported.value === true && downloaded
            track: menu.track
            removedAction: () => {
                menu.close()
                const changed = menu.changedAction
                if (typeof changed === "function")
                    changed()
            }
        }
    }
}
