pragma Singleton
import QtQuick
import QtQuick.Controls
import Lirafon.Widgets

// The openers of the catalog's sheets. Each takes the calling item, which the work that follows a
// closed sheet serves, and returns at once.
QtObject {
    readonly property Component _trackMenu: Component {
        TrackMenu {}
    }

    // The track menu of a TrackLight. `artists`: the track's ArtistRef values; `lyric`: the text
    // the caller has, or undefined to fetch it on a tap ("" has none); `onChanged` runs after the
    // favourite state changed; `onRemoveFromPlaylist` only from the user's own playlist.
    function showTrackMenu(item, artists, track, isFavorite, lyric, onChanged, onRemoveFromPlaylist) {
        const menu = _trackMenu.createObject(item.Overlay.overlay, {
            opener: item,
            track: track,
            artists: artists ? artists : [],
            isFavorite: isFavorite === true,
            lyric: lyric,
            changedAction: onChanged ? onChanged : null,
            removeFromPlaylistAction: onRemoveFromPlaylist ? onRemoveFromPlaylist : null
        })
        menu.open()
        return menu
    }
}
