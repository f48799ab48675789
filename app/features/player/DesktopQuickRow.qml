import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// Under the desktop player's title: download (while offered), the title equalizer and the heart;
// a file of this computer gets the equalizer alone.
Row {
    id: row
    objectName: "desktopQuickRow"

    // The current Track.
    property var track
    readonly property bool catalogTrack: track.postId > 0

    readonly property Holder _downloadVisible: Holder { provider: "downloadButtonVisibleProvider" }

    spacing: 12
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    PlayerIconButton {
        objectName: "desktopQuickDownload"
        anchors.verticalCenter: parent.verticalCenter
        visible: row.catalogTrack && row._downloadVisible.value === true
        glyph: "download"
        iconSize: 22
        color: CvThemeContext.palette.textMuted
        tooltip: PlayerTexts.download
        onTapped: DownloadActions.downloadPlaying(row, row.track)
    }
    TitleEqualizer {
        anchors.verticalCenter: parent.verticalCenter
    }
    FavoriteButton {
        objectName: "desktopQuickFavorite"
        anchors.verticalCenter: parent.verticalCenter
        visible: row.catalogTrack
        postId: row.track.postId
        trackIndex: row.track.trackIndex
        isFav: row.track.isFav
        size: 22
    }
}
