// The padding of a page whose content stands in a column at most 720 wide, centred in the window:
// measured against the window's width, not the parent's, so that nested pages line up.
#pragma once

#include <QObject>
#include <QQmlEngine>

namespace lirafon {

class CvCenteredPadding : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double top READ top CONSTANT)
    Q_PROPERTY(double bottom READ bottom CONSTANT)

public:
    static constexpr double kColumnWidth = 720;

    // The padding left and right.
    Q_INVOKABLE static double side(double windowWidth) { return windowWidth > kColumnWidth ? (windowWidth - kColumnWidth) / 2 : 0; }
    static double top() { return 0; }
    static double bottom() { return 32; }
};

} // namespace lirafon
