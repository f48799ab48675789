import QtQuick
import QtQuick.Layouts
import Lirafon.Core
import Lirafon.Widgets

// The desktop bar's track: the cover, the title over the singer and, for a track of the catalog,
// add to playlist, download (while downloads are offered) and the heart.
RowLayout {
    id: info
    objectName: "barTrackInfo"

    // The current Track.
    property var track
    readonly property bool catalogTrack: track.postId > 0

    readonly property Holder _downloadVisible: Holder { provider: "downloadButtonVisibleProvider" }

    spacing: 0

    CvImage {
        objectName: "barCover"
        Layout.preferredWidth: 56
        Layout.preferredHeight: 56
        radius: 8
        source: info.track.cover
    }
    ColumnLayout {
        Layout.fillWidth: true
        Layout.leftMargin: 12
        spacing: 2

        Text {
            objectName: "barTitle"
            Layout.fillWidth: true
            text: info.track.title
            textFormat: Text.PlainText
            maximumLineCount: 1
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignLeft
            font: CvThemeContext.textTheme.titleSmall.font
            color: CvThemeContext.palette.text
        }
        ArtistNameText {
            objectName: "barSinger"
            Layout.fillWidth: true
            visible: info.track.singer !== ""
            text: info.track.singer
            artists: info.track.artists
            horizontalAlignment: Text.AlignLeft
            font: CvThemeContext.textTheme.bodySmall.font
            color: CvThemeContext.palette.textMuted
        }
    }
    PlayerIconButton {
        objectName: "barAddToPlaylist"
        Layout.preferredWidth: 36
        visible: info.catalogTrack
        glyph: "playlist_add"
        iconSize: 20
        color: CvThemeContext.palette.textMuted
        tooltip: PlayerTexts.addToPlaylist
        onTapped: LibrarySheets.showAddToPlaylistSheet(info, info.track.postId, info.track.trackIndex)
    }
    PlayerIconButton {
        objectName: "barDownload"
        Layout.preferredWidth: 36
        visible: info.catalogTrack && info._downloadVisible.value === true
        glyph: "download"
        iconSize: 20
        color: CvThemeContext.palette.textMuted
        tooltip: PlayerTexts.download
        onTapped: DownloadActions.downloadPlaying(info, info.track)
    }
    FavoriteButton {
        objectName: "barFavorite"
        Layout.preferredWidth: 36
        visible: info.catalogTrack
        postId: info.track.postId
        trackIndex: info.track.trackIndex
        isFav: info.track.isFav
        size: 20
    }
}
