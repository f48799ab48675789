// Draws a video player's picture through libmpv's OpenGL render API. The render context is made
// on the render thread at the first sync after a player is set, which is what the player's
// initialisation waits for; a released player's context is freed there again at the next sync,
// or with the renderer. It needs Qt Quick's OpenGL scene graph. A player that libmpv does not
// draw (a scripted one) leaves the view empty.
#pragma once

#include <QPointer>
#include <QQuickFramebufferObject>

#include <memory>

namespace lirafon {

class VideoPlayer;
class MpvRenderLink;

class MpvVideoView : public QQuickFramebufferObject {
    Q_OBJECT
    Q_PROPERTY(lirafon::VideoPlayer* player READ player WRITE setPlayer NOTIFY playerChanged)

public:
    explicit MpvVideoView(QQuickItem* parent = nullptr);

    VideoPlayer* player() const { return m_player; }
    void setPlayer(VideoPlayer* player);
    // The link of the player to draw, read by the renderer while the GUI thread waits.
    std::shared_ptr<MpvRenderLink> link() const { return m_link; }

    Renderer* createRenderer() const override;

signals:
    void playerChanged();

private:
    QPointer<VideoPlayer> m_player;
    std::shared_ptr<MpvRenderLink> m_link;
};

} // namespace lirafon
