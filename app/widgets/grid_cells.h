// The arithmetic of the catalog's grids, shared by the bounded grids inside a page (StaticGrid)
// and the paged grids (a GridView over a list model): how many columns fit, and the size of each
// cell. Cells are 12 apart in a row, rows 16 apart, inside 16 of padding left and right.
#pragma once

#include <QJSValue>
#include <QObject>
#include <QQmlEngine>

#include <functional>

namespace lirafon {

struct GridCells {
    Q_GADGET
    QML_VALUE_TYPE(gridCells)
    Q_PROPERTY(int columns MEMBER columns)
    Q_PROPERTY(double cellWidth MEMBER cellWidth)
    Q_PROPERTY(double cellHeight MEMBER cellHeight)
    Q_PROPERTY(int rows MEMBER rows)
    Q_PROPERTY(double height MEMBER height)

public:
    int columns = 0;
    double cellWidth = 0;
    double cellHeight = 0;
    int rows = 0;
    // The height of all rows with the space between them.
    double height = 0;

    bool operator==(const GridCells&) const = default;
};

inline constexpr double kGridSpacing = 12;
inline constexpr double kGridRunSpacing = 16;
inline constexpr double kGridPadding = 16;
inline constexpr int kGridMaxColumns = 7;

// The cells of `count` items in a grid `width` wide (padding included): `fixedColumns` columns
// when above 0, else as many cells of about `targetWidth` as fit, 1 to 7; each cell as tall as
// `cellHeight` gives for its width, or its width over `aspect` without one. No items take no room.
GridCells gridCells(int count, double width, double targetWidth, int fixedColumns, double aspect,
                    const std::function<double(double)>& cellHeight = {});

class CvGrid : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double spacing READ spacing CONSTANT)
    Q_PROPERTY(double runSpacing READ runSpacing CONSTANT)
    Q_PROPERTY(double padding READ padding CONSTANT)

public:
    // gridCells for QML: `cellHeight` is a function of the cell width, or undefined.
    Q_INVOKABLE static lirafon::GridCells cells(int count, double width, double targetWidth, int fixedColumns,
                                                double aspect, const QJSValue& cellHeight = QJSValue());

    static double spacing() { return kGridSpacing; }
    static double runSpacing() { return kGridRunSpacing; }
    static double padding() { return kGridPadding; }
};

} // namespace lirafon
