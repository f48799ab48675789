/*
 * Draws a player's frames into a Qt Quick framebuffer item. The view holds the player's link; its
 * renderer picks that up in synchronize(), makes or frees the libmpv context there, and draws in
 * render(). New frames and the player's releasing signal both call update(), which leads to the
 * next sync. The link's mutex and flags coordinate this with the player's disposal.
 */
#include "mpv_video_view.h"

#include "mpv_render_api.h"
#include "mpv_render_link.h"
#include "mpv_video_player.h"

#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QQuickOpenGLUtils>
#include <QQuickWindow>

namespace lirafon {

namespace {

void* openGlAddress(void*, const char* name)
{
    // Function lookup needs a current OpenGL context; without one, libmpv gets null.
    QOpenGLContext* context = QOpenGLContext::currentContext();
    return context ? reinterpret_cast<void*>(context->getProcAddress(name)) : nullptr;
}

class MpvVideoRenderer final : public QQuickFramebufferObject::Renderer {
public:
    // Covers a view that goes before its player: a disposal waiting for contextFreed can then
    // continue.
    ~MpvVideoRenderer() override { release(); }

    void synchronize(QQuickFramebufferObject* item) override
    {
        const std::shared_ptr<MpvRenderLink> wanted = static_cast<MpvVideoView*>(item)->link();
        // Releasing comes first so that one sync can change players: going from link A to link B
        // frees A's context, which leaves m_context null, and then makes B's.
        if (wanted != m_link || (m_link && m_link->released))
            release();
        if (wanted && !m_context && !wanted->released)
            make(wanted);
    }

    void render() override
    {
        if (!m_context)
            return;
        QOpenGLFramebufferObject* target = framebufferObject();
        mpv_opengl_fbo fbo{int(target->handle()), target->width(), target->height(), 0};
        int flipY = 0;
        mpv_render_param params[] = {
            {MPV_RENDER_PARAM_OPENGL_FBO, &fbo},
            {MPV_RENDER_PARAM_FLIP_Y, &flipY},
            {MPV_RENDER_PARAM_INVALID, nullptr},
        };
        m_api->render(m_context, params);
        // libmpv leaves its own OpenGL state behind, which Qt Quick does not expect.
        QQuickOpenGLUtils::resetOpenGLState();
    }

private:
    void make(const std::shared_ptr<MpvRenderLink>& link)
    {
        m_api = MpvRenderApi::get();
        if (!m_api)
            return;
        const std::lock_guard lock(link->mutex);
        // Checked again under the lock, because the player's disposal sets released and reads
        // hasContext under the same mutex. Either it sees this context and waits for it, or this
        // sees released and makes none.
        if (link->released)
            return;
        mpv_opengl_init_params init{&openGlAddress, nullptr};
        const char* apiType = MPV_RENDER_API_TYPE_OPENGL;
        mpv_render_param params[] = {
            {MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(apiType)},
            {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &init},
            {MPV_RENDER_PARAM_INVALID, nullptr},
        };
        if (m_api->create(&m_context, link->handle, params) < 0) {
            m_context = nullptr;
            return;
        }
        // Set only once the context exists, so after a failed creation release() has nothing to
        // report and the next sync tries again.
        m_link = link;
        link->hasContext = true;
        // Called on one of libmpv's threads; the signal reaches the view on its own.
        m_api->setUpdateCallback(
            m_context, [](void* context) { emit static_cast<MpvRenderLink*>(context)->frameReady(); }, link.get());
        // A player waiting in initialise() loads its file on this signal.
        emit link->contextMade();
    }

    void release()
    {
        if (!m_link)
            return;
        // The local pointer keeps the link alive through the free and the signal, even if the view
        // and player have dropped it.
        const std::shared_ptr<MpvRenderLink> link = std::exchange(m_link, nullptr);
        {
            const std::lock_guard lock(link->mutex);
            if (m_context) {
                m_api->free(m_context);
                m_context = nullptr;
            }
            link->hasContext = false;
        }
        // Emitted after the context is freed, since the waiting disposal goes on to close the
        // client, which must outlive its render context.
        emit link->contextFreed();
    }

    const MpvRenderApi* m_api = nullptr;
    std::shared_ptr<MpvRenderLink> m_link;
    mpv_render_context* m_context = nullptr;
};

} // namespace

MpvVideoView::MpvVideoView(QQuickItem* parent) : QQuickFramebufferObject(parent)
{
    // libmpv draws rows in the framebuffer's own order.
    setMirrorVertically(false);
}

void MpvVideoView::setPlayer(VideoPlayer* player)
{
    if (m_player == player)
        return;
    if (m_player)
        disconnect(m_player, nullptr, this, nullptr);
    if (m_link)
        disconnect(m_link.get(), nullptr, this, nullptr);
    m_player = player;
    auto* drawn = qobject_cast<MpvVideoPlayer*>(player);
    // No player, or one of another kind, gives a null link, and the next sync then frees the old
    // context.
    m_link = drawn ? drawn->renderLink() : nullptr;
    if (m_link) {
        // Queued because the signal comes from a libmpv thread, while update() belongs on the
        // item's own.
        connect(m_link.get(), &MpvRenderLink::frameReady, this, &QQuickItem::update, Qt::QueuedConnection);
        connect(drawn, &MpvVideoPlayer::releasing, this, &QQuickItem::update);
    }
    update();
    emit playerChanged();
}

QQuickFramebufferObject::Renderer* MpvVideoView::createRenderer() const
{
    return new MpvVideoRenderer;
}

} // namespace lirafon
