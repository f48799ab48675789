// Tells once whether the window of an item draws with OpenGL, which the video views need. The
// static graphics API says OpenGL even where an offscreen window draws in software: only the
// window's own renderer, once its scene graph runs, tells.
#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>

namespace lirafon {

class VideoSceneCheck : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Starts watching the item's window (once it has one); `decided` follows at most once.
    void watch(QQuickItem* host);

    bool isDecided() const { return m_decided; }
    bool drawsWithOpenGl() const { return m_decided && m_openGl; }

signals:
    void decided(bool openGl);

private:
    void waitForScene();
    void sceneRuns(QQuickWindow* window);

    QPointer<QQuickItem> m_host;
    bool m_decided = false;
    bool m_openGl = false;
};

} // namespace lirafon
