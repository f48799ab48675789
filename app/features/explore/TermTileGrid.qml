pragma ComponentBehavior: Bound
import QtQuick
import Lirafon.Core
import Lirafon.Widgets

// Terms as tiles in two columns, each cell 1.4 times as wide as high; a tap opens the term.
CvGridView {
    id: grid
    objectName: "termTileGrid"

    fixedColumns: 2
    aspect: 1.4
    topMargin: 16
    bottomMargin: 16
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    delegate: TermTile {
        required property var record
        term: record
        tileWidth: grid.cells.cellWidth
        tileHeight: grid.cells.cellHeight
        onTapped: Deeplink.open(record.deeplink)
    }
}
