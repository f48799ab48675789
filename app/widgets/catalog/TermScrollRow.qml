pragma ComponentBehavior: Bound

import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// A left-to-right row of term tiles. On the desktop shell five tiles and their four gaps fill the
// row's width, as high as CvCardSize.termHeightFor gives; elsewhere tiles are 132 by 84. An empty
// list draws nothing and takes no room.
Item {
    id: row
    objectName: "termScrollRow"

    // A list model of Term records (role "record").
    property var model
    signal termTapped(var term)

    readonly property bool _desktop: Breakpoints.isDesktopShell(Window.width)
    readonly property real tileWidth: _desktop ? (width - 32 - 48) / 5 : 132
    readonly property real tileHeight: _desktop ? CvCardSize.termHeightFor(tileWidth) : 84
    readonly property int count: tiles.count

    visible: count > 0
    implicitHeight: count > 0 ? tileHeight : 0

    HScroll {
        id: tiles
        width: row.width
        rowHeight: row.tileHeight
        model: row.model
        delegate: TermTile {
            required property var record
            term: record
            tileWidth: row.tileWidth
            tileHeight: row.tileHeight
            onTapped: row.termTapped(record)
        }
    }
}
