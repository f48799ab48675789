import QtQuick
import Lirafon.Widgets

// A grid that lays out all its cells at once and does not scroll, for a bounded list inside a
// scrolling page. Cells run left to right in rows, cell 0 at the top left, each exactly as large
// as CvGrid.cells gives; the last row may be short. No cells take no room.
Item {
    id: grid
    objectName: "staticGrid"

    property int count: 0
    // A list model with a cell per row, in place of `count`; each cell also gets the row's roles.
    property var model: null
    // Makes the view of one cell; it gets the cell's `index`.
    property Component delegate
    property real targetWidth: 190
    // A column count to use whatever the width, or 0 to fit columns to the target width.
    property int fixedColumns: 0
    // Width over height of a cell, used when there is no cell-height function.
    property real aspect: 1
    // A function of the cell width giving the cell height, or undefined.
    property var cellHeight

    readonly property int cellCount: model ? cellViews.count : count
    readonly property var cells: CvGrid.cells(cellCount, width, targetWidth, fixedColumns, aspect, cellHeight)

    implicitHeight: cells.height
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    Repeater {
        id: cellViews
        model: grid.model ? grid.model : grid.count
        delegate: grid.delegate
        onItemAdded: (index, item) => {
            const column = () => index % grid.cells.columns;
            const row = () => Math.floor(index / grid.cells.columns);
            item.x = Qt.binding(() => CvGrid.padding + column() * (grid.cells.cellWidth + CvGrid.spacing));
            item.y = Qt.binding(() => row() * (grid.cells.cellHeight + CvGrid.runSpacing));
            item.width = Qt.binding(() => grid.cells.cellWidth);
            item.height = Qt.binding(() => grid.cells.cellHeight);
        }
    }
}
