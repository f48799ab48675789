/*
 * The check goes from item to window to renderer, waiting on a signal where the next is not ready.
 * waitForScene() runs again once the item gets a window. sceneRuns() then stores and emits the
 * answer.
 */
#include "video_scene_check.h"

#include <QQuickWindow>
#include <QSGRendererInterface>

namespace lirafon {

void VideoSceneCheck::watch(QQuickItem* host)
{
    m_host = host;
    waitForScene();
}

void VideoSceneCheck::waitForScene()
{
    if (m_decided || !m_host)
        return;
    QQuickWindow* window = m_host->window();
    if (!window) {
        connect(m_host, &QQuickItem::windowChanged, this, &VideoSceneCheck::waitForScene, Qt::SingleShotConnection);
        return;
    }
    if (window->isSceneGraphInitialized() && window->rendererInterface()) {
        sceneRuns(window);
        return;
    }
    // Queued, since the window can emit these signals on its render thread while m_decided belongs
    // to this object's thread.
    const auto once = Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection);
    const QPointer<QQuickWindow> watched = window;
    connect(window, &QQuickWindow::sceneGraphInitialized, this, [this, watched] { if (watched) sceneRuns(watched); }, once);
    connect(window, &QQuickWindow::frameSwapped, this, [this, watched] { if (watched) sceneRuns(watched); }, once);
}

void VideoSceneCheck::sceneRuns(QQuickWindow* window)
{
    // Both connections can deliver; the first answer stands.
    if (m_decided || !window->rendererInterface())
        return;
    m_decided = true;
    m_openGl = window->rendererInterface()->graphicsApi() == QSGRendererInterface::OpenGL;
    emit decided(m_openGl);
}

} // namespace lirafon
