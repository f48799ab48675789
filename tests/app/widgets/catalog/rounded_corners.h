// A rounded CvImage of a red picture on a blue ground, and the check that its corners show the
// ground and its middle the picture: the same check under each renderer.
#pragma once

#include "../qml_window.h"

#include <QDir>
#include <QImage>
#include <QStandardPaths>

namespace lirafon::test {

inline QByteArray roundedPictureQml()
{
    return "import QtQuick\nimport Lirafon.Widgets\n"
           "Rectangle { color: 'blue'\n"
           " CvImage { objectName: 'rounded'; x: 20; y: 20; width: 120; height: 120; radius: 30 } }\n";
}

// Empty when the picture is drawn with round corners, else what is wrong.
inline QString roundedPictureFault(QmlWindow& window)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/covers");
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/red.png");
    QImage red(64, 64, QImage::Format_ARGB32);
    red.fill(Qt::red);
    if (!red.save(path, "PNG"))
        return QStringLiteral("cannot write the picture");
    QQuickItem* image = window.find(QStringLiteral("rounded"));
    image->setProperty("source", path);
    if (!QTest::qWaitFor([image] { return image->property("status").toInt() == 1; }, 10000))
        return QStringLiteral("the picture did not load");
    window.settle();
    const QImage shown = window.view().grabWindow().convertToFormat(QImage::Format_RGB32);
    const auto isBlue = [&shown](int x, int y) { return shown.pixel(x, y) == qRgb(0, 0, 255); };
    const auto isRed = [&shown](int x, int y) { return shown.pixel(x, y) == qRgb(255, 0, 0); };
    // The box spans 20 … 140 with corners of radius 30.
    const QList<QPoint> corners = {{21, 21}, {138, 21}, {21, 138}, {138, 138}, {24, 24}};
    for (const QPoint corner : corners) {
        if (!isBlue(corner.x(), corner.y()))
            return QStringLiteral("the corner at %1,%2 is not the ground").arg(corner.x()).arg(corner.y());
    }
    const QList<QPoint> inside = {{80, 80}, {80, 21}, {21, 80}, {138, 80}, {80, 138}, {40, 40}};
    for (const QPoint point : inside) {
        if (!isRed(point.x(), point.y()))
            return QStringLiteral("the picture is missing at %1,%2").arg(point.x()).arg(point.y());
    }
    return {};
}

} // namespace lirafon::test
