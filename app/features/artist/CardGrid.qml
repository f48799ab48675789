pragma ComponentBehavior: Bound

import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// The albums, singles or playlists tab: the post cards in a grid of cells about 190 wide; a card
// opens its link.
Item {
    id: tab
    objectName: "artistCardGrid"

    // A model of PostCard records.
    property var cards

    implicitHeight: grid.implicitHeight + 32

    StaticGrid {
        id: grid
        y: 16
        width: tab.width
        model: tab.cards
        targetWidth: 190
        aspect: 0.72
        cellHeight: (cellWidth) => CvCardSize.postCellHeight(cellWidth)
        delegate: PostCardTile {
            id: tile
            required property var record
            objectName: "artistCard"
            card: tile.record
            onTapped: Deeplink.open(tile.record.deeplink)
        }
    }
}
