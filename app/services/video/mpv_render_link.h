// What a video player shares with the view that draws it: the player's libmpv handle, which the
// view's renderer turns into a render context on the render thread, and the signals that cross
// between the two threads. The player may be disposed while a renderer still holds the context,
// and a view may go while the player lives on; the link outlives both sides' use of it.
#pragma once

#include <QObject>

#include <atomic>
#include <mutex>

struct mpv_handle;

namespace lirafon {

class MpvRenderLink : public QObject {
    Q_OBJECT

public:
    explicit MpvRenderLink(mpv_handle* handle) : handle(handle) {}

    mpv_handle* const handle;
    // Held while a context is made or freed, and while the player releases the link.
    std::mutex mutex;
    // Set by the player's disposal: a renderer frees its context and makes no new one.
    std::atomic_bool released = false;
    // Set by the renderer that made the context, cleared when it frees it.
    std::atomic_bool hasContext = false;

signals:
    // Emitted on the render thread; they reach receivers on their own threads.
    void contextMade();
    void contextFreed();
    // libmpv has a new frame to draw.
    void frameReady();
};

} // namespace lirafon
