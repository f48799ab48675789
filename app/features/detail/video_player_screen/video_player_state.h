// The music-video page's state beside its screen. Once the window's scene graph runs on OpenGL it
// plays the last source with an address, after pausing the music; it opens a source again for a
// quality change (at the old position) or a retry, where only the latest opening may install its
// player and every other player is disposed; and it hides the overlay 3 s after the last
// interaction, on the injectable clock.
//
//   VideoPlayerState { id: state; host: screen; sources: screen.sources }
#pragma once

#include "core/state/screen_state.h"
#include "core/state/state.h"
#include "data/models/post_media.h"
#include "services/video/mpv_video_player.h"
#include "widgets/video/video_scene_check.h"

#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QStringList>

#include <memory>

namespace lirafon {

class ClockTimer;

class VideoPlayerState : public lirafon::ScreenState {
    Q_OBJECT
    QML_ELEMENT
    // The screen, whose window tells whether video can be drawn.
    Q_PROPERTY(QQuickItem* host READ host WRITE setHost NOTIFY hostChanged)
    // In the post's order.
    Q_PROPERTY(QList<lirafon::VideoSource> sources READ sources WRITE setSources NOTIFY sourcesChanged)
    Q_PROPERTY(QString currentQuality READ currentQuality NOTIFY currentChanged)
    Q_PROPERTY(bool canRetry READ canRetry NOTIFY currentChanged)
    // The playable sources' qualities, last first, and the row of the current one.
    Q_PROPERTY(QStringList menuQualities READ menuQualities NOTIFY sourcesChanged)
    Q_PROPERTY(int markedRow READ markedRow NOTIFY currentChanged)
    Q_PROPERTY(bool ready READ ready NOTIFY stateChanged)
    Q_PROPERTY(QString error READ error NOTIFY stateChanged)
    // The player while it plays, for the controls; none while a source loads or has failed.
    Q_PROPERTY(lirafon::MpvVideoPlayer* player READ player NOTIFY stateChanged)
    // The newest player, which the view draws from the start of its loading.
    Q_PROPERTY(lirafon::MpvVideoPlayer* surface READ surface NOTIFY surfaceChanged)
    Q_PROPERTY(bool controlsVisible READ controlsVisible NOTIFY controlsVisibleChanged)
    // Set when the window draws without OpenGL: no player is made.
    Q_PROPERTY(bool noOpenGl READ noOpenGl NOTIFY stateChanged)
    // Set once the window is known to draw with OpenGL: the view can be made.
    Q_PROPERTY(bool drawsVideo READ drawsVideo NOTIFY stateChanged)
    Q_PROPERTY(QString retryText READ retryText CONSTANT)
    Q_PROPERTY(QString backText READ backText CONSTANT)
    Q_PROPERTY(QString qualityText READ qualityText CONSTANT)
    Q_PROPERTY(QString pauseText READ pauseText CONSTANT)
    Q_PROPERTY(QString playText READ playText CONSTANT)

public:
    static constexpr std::chrono::seconds kHideAfter{3};

    explicit VideoPlayerState(QObject* parent = nullptr);
    ~VideoPlayerState() override;

    // The sources with an address, in the given order.
    static QList<VideoSource> playableOf(const QList<VideoSource>& sources);
    // The seek slider works in milliseconds: its maximum is at least 1, its value within range.
    Q_INVOKABLE static double sliderMaximum(double durationMs);
    Q_INVOKABLE static double sliderValue(double positionMs, double durationMs);

    QQuickItem* host() const { return m_host; }
    void setHost(QQuickItem* host);
    const QList<VideoSource>& sources() const { return m_sources; }
    void setSources(const QList<VideoSource>& sources);
    QString currentQuality() const { return m_current.quality; }
    bool canRetry() const { return !m_current.url.isEmpty(); }
    QStringList menuQualities() const;
    int markedRow() const;
    bool ready() const { return m_ready; }
    QString error() const { return m_error; }
    MpvVideoPlayer* player() const { return m_ready ? m_player.get() : nullptr; }
    MpvVideoPlayer* surface() const { return m_surface.get(); }
    bool controlsVisible() const { return m_controlsVisible; }
    bool noOpenGl() const { return m_noOpenGl; }
    bool drawsVideo() const { return m_scene.drawsWithOpenGl(); }
    static QString retryText();
    static QString backText();
    static QString qualityText();
    static QString pauseText();
    static QString playText();

    // Opens the current source again from the start.
    Q_INVOKABLE void retry();
    // The quality of that menu row (last source first); the one that plays changes nothing.
    Q_INVOKABLE void chooseQuality(int menuRow);
    // Restarts the 3 s after which the overlay hides.
    Q_INVOKABLE void interact();
    Q_INVOKABLE void toggleControls();
    Q_INVOKABLE void togglePlay();
    Q_INVOKABLE void seekTo(double milliseconds);

signals:
    void hostChanged();
    void sourcesChanged();
    void currentChanged();
    void stateChanged();
    void surfaceChanged();
    void controlsVisibleChanged();

protected:
    void opened() override;

private:
    void waitForScene();
    void sceneDecided(bool openGl);
    void firstStep();
    QCoro::Task<> open(VideoSource source, double at);
    void setCurrent(const VideoSource& source);
    void setError(const QString& error);
    void setControlsVisible(bool visible);
    void install(std::shared_ptr<MpvVideoPlayer> player);
    void playbackFailed();

    QPointer<QQuickItem> m_host;
    QList<VideoSource> m_sources;
    VideoSource m_current;
    bool m_started = false;
    VideoSceneCheck m_scene;
    bool m_noOpenGl = false;
    bool m_ready = false;
    QString m_error;
    bool m_controlsVisible = true;
    quint64 m_generation = 0;
    std::shared_ptr<MpvVideoPlayer> m_player;   // installed
    std::shared_ptr<MpvVideoPlayer> m_loading;  // of the latest opening, until it is installed
    std::shared_ptr<MpvVideoPlayer> m_surface;  // what the view draws
    std::unique_ptr<ClockTimer> m_hideTimer;
};

} // namespace lirafon
