pragma ComponentBehavior: Bound

import QtQuick
import Lirafon.Widgets

// The reels tab: the artist's reels as 9:16 tiles in cells about 150 wide; a tile opens its reel.
Item {
    id: tab
    objectName: "artistReels"

    // A model of Release records.
    property var reels

    implicitHeight: grid.implicitHeight + 32

    StaticGrid {
        id: grid
        y: 16
        width: tab.width
        model: tab.reels
        targetWidth: 150
        aspect: 0.5625
        delegate: ReelTile {
            id: tile
            required property var record
            reel: tile.record
        }
    }
}
