// Sizes shared by the catalog's rows and grids of post cards.
#pragma once

#include "core/utils/text_scale.h"

#include <QObject>
#include <QQmlEngine>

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
};

} // namespace lirafon
