pragma ComponentBehavior: Bound

import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// A left-to-right row of artist tiles. On the desktop shell seven tiles and their six gaps fill
// the row's width; elsewhere tiles are 116 wide. An empty list draws nothing and takes no room.
Item {
    id: row
    objectName: "artistScrollRow"

    // A list model of Artist records (role "record").
    property var model
    signal artistTapped(var artist)

    readonly property real tileWidth: Breakpoints.isDesktopShell(Window.width) ? (width - 32 - 72) / 7 : 116
    readonly property real rowHeight: tileWidth + 8 + CvCardSize.artistTextBlock() + 4
    readonly property int count: tiles.count

    visible: count > 0
    implicitHeight: count > 0 ? rowHeight : 0

    HScroll {
        id: tiles
        width: row.width
        rowHeight: row.rowHeight
        model: row.model
        delegate: ArtistTile {
            required property var record
            artist: record
            width: row.tileWidth
            onTapped: row.artistTapped(record)
        }
    }
}
