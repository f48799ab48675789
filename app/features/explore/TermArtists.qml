pragma ComponentBehavior: Bound
import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// The artists of a term's detail in a grid of tiles about 190 wide; a tap opens the artist.
CvGridView {
    id: grid
    objectName: "termArtists"

    // What scrolls, for a page head laid over the grid.
    readonly property Flickable flickable: grid

    targetWidth: 190
    aspect: 0.72
    cellHeightFor: (w) => CvCardSize.artistCellHeight(w)
    topMargin: 16
    bottomMargin: 16
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    delegate: ArtistTile {
        required property var record
        artist: record
        width: grid.cells.cellWidth
        height: grid.cells.cellHeight
        onTapped: Deeplink.open(record.deeplink)
    }
}
