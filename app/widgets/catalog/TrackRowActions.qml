import QtQuick
import Lirafon.Core
import Lirafon.Providers
import Lirafon.Widgets

// The trailing actions of a track row, in one tight line: for a signed-in user the heart, the
// download action while downloads are offered, for a signed-in user the add-to-playlist action,
// then the row's more button. The heart shows a tap at once and settles on the latest tap's answer
// (FavoriteToggle).
Row {
    id: actions
    objectName: "trackRowActions"

    // A TrackLight.
    required property var track
    // The row's more button, a RowAction.
    property Item more: null
    property bool isFavorite: false
    // Called after the favourite state has changed.
    property var changedAction: null

    readonly property Holder _auth: Holder { provider: "authProvider" }
    readonly property bool _signedIn: _auth.value !== undefined && _auth.value !== null
                                      && _auth.value.status === AuthStatus.Authenticated
                                      && _auth.value.user !== undefined && _auth.value.user !== null
    readonly property Holder _downloadVisible: Holder { provider: "downloadButtonVisibleProvider" }

    spacing: 0

    FavoriteToggle {
        id: favorite
        postId: actions.track.postId
        trackIndex: actions.track.trackIndex
        isFav: actions.isFavorite
        onToggled: {
            const changed = actions.changedAction
            if (typeof changed === "function")
                changed()
        }
    }

    RowAction {
        objectName: "trackRowFavorite"
        visible: actions._signedIn
        icon: favorite.shown ? "favorite" : "favorite_border"
        filledIcon: favorite.shown
        label: favorite.shown ? TrackMenuActions.removeFromFavorites : TrackMenuActions.addToFavorites
        color: favorite.shown ? CvThemeContext.palette.accent : CvThemeContext.palette.textMuted
        action: () => favorite.toggle()
    }
    DownloadAction {
        visible: actions._downloadVisible.value === true
        track: actions.track
    }
    RowAction {
        objectName: "trackRowAddToPlaylist"
        visible: actions._signedIn
        icon: "add_circle_outline"
        label: TrackMenuActions.addToPlaylist
        action: () => LibrarySheets.showAddToPlaylistSheet(actions, actions.track.postId, actions.track.trackIndex)
    }
    Item {
        width: actions.more ? actions.more.width : 0
        height: actions.more ? actions.more.height : 0
        children: actions.more ? [actions.more] : []
    }
}
