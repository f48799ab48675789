/*
 * Takes the padding off the width, settles the columns, then derives cell size, rows and total
 * height from them. The QML entry wraps a callable height function and uses the same arithmetic.
 */
#include "grid_cells.h"

#include <algorithm>
#include <cmath>

namespace lirafon {

GridCells gridCells(int count, double width, double targetWidth, int fixedColumns, double aspect,
                    const std::function<double(double)>& cellHeight)
{
    if (count <= 0)
        return {};
    const double available = std::max(0.0, width - 2 * kGridPadding);
    GridCells cells;
    // The spacing is left out of this choice, so cells can end up narrower than the target: width
    // 400 and target 100 give 368 / 100, rounded to 4 columns of 83.
    cells.columns = fixedColumns > 0 ? fixedColumns
                                     : std::clamp(int(std::round(available / targetWidth)), 1, kGridMaxColumns);
    cells.cellWidth = std::max(0.0, (available - (cells.columns - 1) * kGridSpacing) / cells.columns);
    cells.cellHeight = cellHeight ? cellHeight(cells.cellWidth) : cells.cellWidth / aspect;
    // Rounds up: 10 items in 4 columns give 13 / 4 = 3 rows.
    cells.rows = (count + cells.columns - 1) / cells.columns;
    cells.height = cells.rows * cells.cellHeight + (cells.rows - 1) * kGridRunSpacing;
    return cells;
}

GridCells CvGrid::cells(int count, double width, double targetWidth, int fixedColumns, double aspect,
                        const QJSValue& cellHeight)
{
    if (!cellHeight.isCallable())
        return gridCells(count, width, targetWidth, fixedColumns, aspect);
    return gridCells(count, width, targetWidth, fixedColumns, aspect, [&cellHeight](double cellWidth) {
        return cellHeight.call({cellWidth}).toNumber();
    });
}

} // namespace lirafon
