// What the scrolling benchmarks share: generated covers, the bare page of plain rows they compare
// with, the frame loop that moves a list a step a frame and times the frames.
#pragma once

#include "core/platform/client_files.h"
#include "page_view.h"
#include "percentile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QQuickItem>
#include <QQuickView>
#include <QQuickWindow>
#include <QTimer>

#include <cstdio>
#include <vector>

namespace lirafon::bench {

// Before the application exists: Qt's software renderer, offscreen unless a platform is set, and
// frames back to back. Pacing would add the same wait to both sides of a comparison and hide a
// frame that costs several times the bare one's.
inline void useSoftwareFrames()
{
    qputenv("QT_QUICK_BACKEND", "software");
    qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// `count` covers of their own colours, cover-0.png …, written where the client may read its own
// files.
inline void writeCovers(const QString& folder, int count)
{
    for (int i = 0; i < count; ++i) {
        QImage cover(400, 400, QImage::Format_RGB32);
        QPainter painter(&cover);
        QLinearGradient gradient(0, 0, 400, 400);
        gradient.setColorAt(0, QColor::fromHsv(i * 360 / count, 160, 220));
        gradient.setColorAt(1, QColor::fromHsv((i * 360 / count + 120) % 360, 200, 90));
        painter.fillRect(cover.rect(), gradient);
        painter.end();
        cover.save(QStringLiteral("%1/cover-%2.png").arg(folder).arg(i), "PNG");
    }
    ClientFiles::instance().allowFolder(folder);
}

// The times between frames, in milliseconds, while `list` (a Flickable of the shown window) moves
// `step` px a frame for `frames` frames after `warmUp` unmeasured ones. Empty when the window stops
// drawing: a frame that has not come in ten seconds ends the run instead of hanging it.
inline std::vector<double> scrollFrames(QQuickWindow& window, QQuickItem& list, int warmUp, int frames, double step)
{
    std::vector<double> times;
    QElapsedTimer clock;
    int frame = 0;
    QEventLoop loop;
    QTimer stalled;
    stalled.setSingleShot(true);
    stalled.setInterval(10000);
    QObject::connect(&stalled, &QTimer::timeout, &loop, [&] {
        std::fprintf(stderr, "no frame for ten seconds\n");
        times.clear();
        loop.quit();
    });
    QObject::connect(&window, &QQuickWindow::frameSwapped, &loop, [&] {
        stalled.start();
        if (frame > warmUp)
            times.push_back(double(clock.nsecsElapsed()) / 1e6);
        clock.restart();
        if (++frame > warmUp + frames) {
            loop.quit();
            return;
        }
        if (frame > warmUp)
            list.setProperty("contentY", list.property("contentY").toDouble() + step);
        window.update();
    });
    stalled.start();
    window.update();
    loop.exec();
    return times;
}

// A bare page of `rows` (its property): one plain row per record, a rounded square and two texts,
// `rowHeight` high with a square of `cover` px, the second text the record's `subtitleRole`. With
// a `pictureRole` the square shows the picture file the record names there, decoded at its size
// off the UI thread, as the client's rows show theirs.
inline QByteArray bareRowListQml(int rowHeight, int cover, const char* subtitleRole, const char* pictureRole = nullptr)
{
    const QString picture = pictureRole
        ? QStringLiteral("Image { anchors.fill: parent; source: \"file://\" + record.%1; sourceSize: Qt.size(%2, %2);"
                         " asynchronous: true; fillMode: Image.PreserveAspectCrop }")
              .arg(QLatin1String(pictureRole))
              .arg(cover)
        : QString();
    const int coverY = (rowHeight - cover) / 2;
    const int textX = 16 + cover + 12;
    return QStringLiteral(R"(
import QtQuick
import Lirafon.Core
Rectangle {
    required property var rows
    color: CvThemeContext.palette.background
    ListView {
        objectName: "list"
        anchors.fill: parent
        model: parent.rows
        delegate: Rectangle {
            required property var record
            width: ListView.view.width
            height: %1
            color: CvThemeContext.palette.background
            Rectangle { x: 16; y: %2; width: %3; height: %3; radius: 8; color: CvThemeContext.palette.surface; %8 }
            Text { x: %4; y: %5; text: record.title; color: CvThemeContext.palette.text }
            Text { x: %4; y: %6; text: record.%7; color: CvThemeContext.palette.textMuted }
        }
    }
}
)")
        .arg(rowHeight)
        .arg(coverY)
        .arg(cover)
        .arg(textX)
        .arg(rowHeight / 2 - 20)
        .arg(rowHeight / 2 + 4)
        .arg(QLatin1String(subtitleRole))
        .arg(picture)
        .toUtf8();
}

// The times between frames while the page's named list scrolls, once it shows at least `rows`
// rows; empty when it does not within a minute or the window stops drawing.
inline std::vector<double> scrollPageList(QQmlEngine& engine, const QByteArray& qml, const char* listName, int rows,
                                          QSize size, const QVariantMap& properties, int warmUp, int frames,
                                          double step)
{
    const std::unique_ptr<QQuickView> shown = pageView(engine, qml, properties, size);
    if (!shown)
        return {};
    QQuickView& view = *shown;
    view.show();
    // A screen's list appears once its holders have delivered the rows.
    QQuickItem* list = nullptr;
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 60000) {
        list = view.rootObject()->findChild<QQuickItem*>(QString::fromLatin1(listName));
        if (list && list->isVisible() && list->property("count").toInt() >= rows)
            break;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    if (!list || list->property("count").toInt() < rows) {
        std::fprintf(stderr, "%s did not show the rows\n", listName);
        return {};
    }
    return scrollFrames(view, *list, warmUp, frames, step);
}

} // namespace lirafon::bench
