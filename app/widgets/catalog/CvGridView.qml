import QtQuick
import Lirafon.Widgets

// A scrolling grid over a list model with the cells of StaticGrid: the same columns and cell
// sizes (CvGrid.cells), 12 between cells, 16 between rows and 16 of padding left and right. A
// delegate takes `cells.cellWidth` by `cells.cellHeight`; the view gives it the spacing around.
GridView {
    id: grid
    objectName: "cvGridView"

    property real targetWidth: 190
    property int fixedColumns: 0
    property real aspect: 1
    property var cellHeightFor

    readonly property var cells: CvGrid.cells(Math.max(count, 1), width, targetWidth, fixedColumns, aspect, cellHeightFor)

    // A grid view fits as many cells as the width between its margins holds: the right margin
    // leaves room for the last cell's spacing, less half a pixel against rounding.
    leftMargin: CvGrid.padding
    rightMargin: CvGrid.padding - CvGrid.spacing - 0.5
    cellWidth: cells.cellWidth + CvGrid.spacing
    cellHeight: cells.cellHeight + CvGrid.runSpacing
    flow: GridView.FlowLeftToRight
    layoutDirection: Qt.LeftToRight
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true
}
