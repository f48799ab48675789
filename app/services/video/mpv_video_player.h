// A video player on a libmpv client of its own, drawn by an MpvVideoView. Only what the media
// back-end may open reaches libmpv (an http(s) address with a host, or a file below the client's
// own folders): a player made for anything else fails its initialisation without libmpv being
// opened. libmpv cannot load a file before the view has made the handle's render context, so
// initialisation waits for it: the view must stay in the scene while the player loads.
#pragma once

#include "video_player.h"

#include "services/audio/audio_source.h"
#include "services/mpv/mpv_options.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QTimer>
#include <QSize>
#include <QUrl>

#include <chrono>
#include <memory>
#include <stdexcept>

struct mpv_event;

namespace lirafon {

class MpvClient;
class MpvNodeMap;
class MpvRenderLink;

// A video that cannot be opened, sought or played.
class VideoLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class MpvVideoPlayer final : public VideoPlayer {
    Q_OBJECT
    // Milliseconds.
    Q_PROPERTY(double position READ position NOTIFY positionChanged)
    Q_PROPERTY(double duration READ duration NOTIFY durationChanged)

public:
    static constexpr std::chrono::seconds kInitialiseTimeout{30};

    // `extraOptions` adds to the player's own options ("ao" = "null" in tests). Throws
    // VideoLoadError when libmpv cannot be opened or refuses to start.
    static std::shared_ptr<MpvVideoPlayer> create(const AudioSource& source, const MpvOptions& extraOptions = {});
    static std::shared_ptr<MpvVideoPlayer> create(const QUrl& url, const MpvOptions& extraOptions = {})
    {
        return create(AudioSource::network(url), extraOptions);
    }
    // A start or a command still waiting ends with VideoLoadError.
    ~MpvVideoPlayer() override;

    // Handles made and not yet destroyed, in this process.
    static int liveHandles();

    // Completes once the file is loaded with a picture of known size; throws VideoLoadError when
    // the address is refused, the file fails or has no video, or nothing comes in time.
    QCoro::Task<> initialise() override;
    QCoro::Task<> seek(double milliseconds);
    void setLooping(bool looping) override;
    void setVolume(double volume) override;
    // An ended video starts again from the beginning.
    QCoro::Task<> play() override;
    QCoro::Task<> pause() override;
    // Frees the view's render context on the render thread, then closes the client; commands still
    // waiting then end with VideoLoadError.
    QCoro::Task<> dispose() override;

    bool initialised() const override { return m_started; }
    bool playing() const override { return !m_paused; }
    QString errorDescription() const override { return m_error; }
    QSize videoSize() const override { return QSize(int(m_width), int(m_height)); }
    double position() const { return m_position; }
    double duration() const { return m_duration; }
    bool disposed() const { return m_disposed; }
    // For the view; null for a refused address.
    std::shared_ptr<MpvRenderLink> renderLink() const { return m_link; }

signals:
    void positionChanged();
    void durationChanged();
    // The view should draw once more so that its renderer lets go of the render context.
    void releasing();

private:
    class Start;

    explicit MpvVideoPlayer(std::unique_ptr<MpvClient> client);

    // Throws VideoLoadError when libmpv fails the command or the player goes first.
    QCoro::Task<> command(std::unique_ptr<MpvNodeMap> arguments);
    void load();
    void checkStarted();
    void finishStart(const QString& error);
    void fail(const QString& error);
    void handle(const mpv_event& event);
    void onPropertyChange(const mpv_event& event);

    std::unique_ptr<MpvClient> m_client; // null for a refused address
    std::shared_ptr<MpvRenderLink> m_link;
    std::shared_ptr<Start> m_start;
    QTimer m_timeout;

    bool m_fileLoaded = false;
    bool m_hasVideo = false;
    bool m_started = false;
    bool m_disposed = false;
    bool m_paused = true;
    bool m_ended = false;
    double m_position = 0;
    double m_duration = 0;
    qint64 m_width = 0;
    qint64 m_height = 0;
    QString m_error;
    QString m_location; // as libmpv is given it
};

} // namespace lirafon
