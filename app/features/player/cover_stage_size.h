// The side of the cover square on the full player's stage: the smaller side of the stage times a
// factor, capped, by the width class of the window and whether a visualizer draws behind it.
#pragma once

#include <QObject>
#include <QQmlEngine>

namespace lirafon {

class CoverStageSize : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static double side(double width, double height, bool desktop, bool visualizer);
};

} // namespace lirafon
