// Sizes shared by the catalog's rows and grids of post cards, artist tiles and term tiles. Widths
// depend on whether the window shows the desktop shell; text blocks grow with the text scale.
#pragma once

#include "core/utils/text_scale.h"

#include <QObject>
#include <QQmlEngine>

#include <algorithm>

namespace lirafon {

class CvCardSize : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // The width of a post card.
    Q_INVOKABLE static double postFor(bool desktopShell) { return desktopShell ? 200 : 148; }
    // The height of a card's texts: two 14-point lines at line height 1.5 and one 12-point line at
    // 1.6, scaled with the text.
    Q_INVOKABLE static double postTextBlock() { return CvTextScale::instance().factor() * (2 * 14 * 1.5 + 12 * 1.6); }
    // The height of a row of post cards.
    Q_INVOKABLE static double postRow(bool desktopShell) { return postFor(desktopShell) + 8 + postTextBlock() + 4; }

    // The width of an artist tile.
    Q_INVOKABLE static double artistFor(bool desktopShell) { return desktopShell ? 156 : 116; }
    // The height of an artist tile's texts: one 14-point line at 1.5 and one 12-point line at 1.6.
    Q_INVOKABLE static double artistTextBlock() { return CvTextScale::instance().factor() * (14 * 1.5 + 12 * 1.6); }
    // The height of a row of artist tiles.
    Q_INVOKABLE static double artistRow(bool desktopShell) { return artistFor(desktopShell) + 8 + artistTextBlock() + 4; }

    // The width of a term tile.
    Q_INVOKABLE static double termFor(bool desktopShell) { return desktopShell ? 176 : 132; }
    // The height of a term tile of that width: 108 at the standard width of 176, held to 84 … 148.
    Q_INVOKABLE static double termHeightFor(double width) { return std::clamp(width * 108 / 176, 84.0, 148.0); }

    // The cell heights of grids of post cards and of artist tiles: the square picture, 8 of space
    // and the text block.
    Q_INVOKABLE static double postCellHeight(double cellWidth) { return cellWidth + 8 + postTextBlock(); }
    Q_INVOKABLE static double artistCellHeight(double cellWidth) { return cellWidth + 8 + artistTextBlock(); }
};

} // namespace lirafon
