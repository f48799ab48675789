#include "first_frame_report.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>

namespace lirafon {

namespace {

bool wordMarkShown(const QQuickItem* item)
{
    if (!item->isVisible() || item->opacity() <= 0)
        return false;
    if (item->objectName() == QLatin1String("splashWordMark"))
        return item->width() > 0 && item->height() > 0;
    const QList<QQuickItem*> children = item->childItems();
    return std::any_of(children.begin(), children.end(), wordMarkShown);
}

void say(const char* line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

} // namespace

void reportFirstContentFrame(QQuickWindow& window)
{
    if (!qEnvironmentVariableIsSet("LIRAFON_REPORT_FIRST_FRAME"))
        return;
    struct Frames {
        // Whether the frame being drawn holds the word-mark, and whether one has been swapped.
        std::atomic<bool> withContent = false;
        std::atomic<bool> reported = false;
    };
    const auto frames = std::make_shared<Frames>();
    // The scene is read as each frame is synchronised, while the UI thread waits for the render
    // thread; the frame is swapped on the render thread.
    QObject::connect(&window, &QQuickWindow::beforeSynchronizing, &window, [&window, frames] {
        if (!frames->reported)
            frames->withContent = wordMarkShown(window.contentItem());
    }, Qt::DirectConnection);
    QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [frames] {
        if (frames->reported)
            return;
        if (!frames->withContent) {
            say("blank-frame");
            return;
        }
        frames->reported = true;
        say("first-frame");
    }, Qt::DirectConnection);
}

} // namespace lirafon
