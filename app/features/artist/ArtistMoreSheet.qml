import QtQuick
import Lirafon.Widgets
import Lirafon.Artist

// The artist's more menu: shuffle play of the top tracks (only when there are any) and sharing the
// artist's link. Each entry closes the sheet first, then acts for the page that opened it.
CvBottomSheet {
    id: sheet
    objectName: "artistMoreSheet"

    required property Item opener
    required property ArtistScreenState page
    // The Artist.
    required property var artist

    TrackMenuRow {
        objectName: "artistMoreShuffle"
        entry: "shuffle"
        enabled: sheet.page.hasTopTracks
        opacity: enabled ? 1 : 0.4
        icon: "shuffle"
        label: sheet.page.shufflePlayLabel
        onTapped: {
            sheet.close()
            PlayActions.shufflePlay(sheet.opener, sheet.page.topTracks)
        }
    }
    TrackMenuRow {
        objectName: "artistMoreShare"
        entry: "share"
        icon: "share"
        label: sheet.page.shareLabel
        onTapped: {
            sheet.close()
            TrackMenuActions.shareTrack(sheet.opener, sheet.artist.name, sheet.artist.shareUrl, 0, "")
        }
    }
    Item { width: 1; height: 8 }
}
