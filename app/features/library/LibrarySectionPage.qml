import QtQuick
import Lirafon.Library

// The page of one library section, by its key.
Loader {
    id: page

    required property string key
    required property LibraryScreenState screenState

    sourceComponent: {
        switch (page.key) {
        case "tracks": return tracks
        case "playlists": return playlists
        case "artists": return artists
        case "posts": return posts
        case "reels": return reels
        case "recent": return recent
        }
        return null
    }

    Component { id: tracks; FavTracksTab {} }
    Component { id: artists; FollowedTab {} }
    Component { id: posts; FavPostsTab {} }
    Component { id: reels; LikedReelsTab {} }
    // qmllint disable unqualified
    Component { id: playlists; PlaylistsTab { screenState: page.screenState } }
    Component { id: recent; RecentTab { screenState: page.screenState } }
    // qmllint enable unqualified
}
