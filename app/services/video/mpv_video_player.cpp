#include "mpv_video_player.h"

#include "mpv_render_link.h"
#include "services/mpv/mpv_client.h"
#include "services/mpv/mpv_node.h"

#include <QCoro/QCoroSignal>

#include <algorithm>
#include <atomic>

namespace lirafon {

namespace {

std::atomic_int liveVideoHandles = 0;

// How long a network stream may stay silent before libmpv gives up on it.
constexpr char kVideoNetworkTimeoutSeconds[] = "20";
// A stream that stops further than this before its end was cut off, not played through.
constexpr double kEarlyEndMilliseconds = 500;

// The ids of the observed properties and the video track query.
enum VideoPropertyId : quint64 {
    pausedProperty = 1,
    timePosProperty,
    durationValueProperty,
    displayWidthProperty,
    displayHeightProperty,
    endReachedProperty,
    videoTrackQuery,
};

// Beside the locked-down options, no playlists that reach further: the player opens exactly the
// address it is given.
const MpvOptions& videoOptions()
{
    static const MpvOptions options = {
        {"vo", "libmpv"},
        {"keep-open", "yes"},
        {"audio-fallback-to-null", "yes"},
        {"pause", "yes"},
        {"idle", "yes"},
        {"hr-seek", "yes"},
        {"network-timeout", kVideoNetworkTimeoutSeconds},
        {"load-unsafe-playlists", "no"},
    };
    return options;
}

} // namespace

// The start of the one file: done once it has a picture, failed, or the player went.
class MpvVideoPlayer::Start : public QObject {
    Q_OBJECT
public:
    bool finished = false;
    QString error;
signals:
    void done();
};

int MpvVideoPlayer::liveHandles()
{
    return liveVideoHandles.load();
}

std::shared_ptr<MpvVideoPlayer> MpvVideoPlayer::create(const AudioSource& source, const MpvOptions& extraOptions)
{
    if (!mayOpen(source))
        return std::shared_ptr<MpvVideoPlayer>(new MpvVideoPlayer(nullptr));
    std::unique_ptr<MpvClient> client;
    try {
        client = MpvClient::create(videoOptions(), extraOptions);
    } catch (const MpvStartError& failure) {
        throw VideoLoadError(failure.what());
    }
    ++liveVideoHandles;
    auto player = std::shared_ptr<MpvVideoPlayer>(new MpvVideoPlayer(std::move(client)));
    player->m_location = source.location;
    return player;
}

MpvVideoPlayer::MpvVideoPlayer(std::unique_ptr<MpvClient> client) : m_client(std::move(client))
{
    m_timeout.setSingleShot(true);
    m_timeout.setInterval(kInitialiseTimeout);
    connect(&m_timeout, &QTimer::timeout, this, [this] { finishStart(QStringLiteral("the video did not start in time")); });
    if (!m_client)
        return;
    m_link = std::make_shared<MpvRenderLink>(m_client->handle());
    connect(m_client.get(), &MpvClient::eventArrived, this, &MpvVideoPlayer::handle);
    m_client->observe(pausedProperty, "pause", MPV_FORMAT_FLAG);
    m_client->observe(timePosProperty, "time-pos", MPV_FORMAT_DOUBLE);
    m_client->observe(durationValueProperty, "duration", MPV_FORMAT_DOUBLE);
    m_client->observe(displayWidthProperty, "dwidth", MPV_FORMAT_INT64);
    m_client->observe(displayHeightProperty, "dheight", MPV_FORMAT_INT64);
    m_client->observe(endReachedProperty, "eof-reached", MPV_FORMAT_FLAG);
}

MpvVideoPlayer::~MpvVideoPlayer()
{
    finishStart(QStringLiteral("the player was closed"));
    // A player that was never disposed has no render context left only if no view drew it; the
    // owner disposes every player it made.
    if (m_client && !m_disposed)
        --liveVideoHandles;
}

QCoro::Task<> MpvVideoPlayer::initialise()
{
    if (!m_client)
        throw VideoLoadError("only http(s) addresses with a host and no user name, and the client's own files, are played");
    if (m_disposed || m_start)
        throw VideoLoadError("the player cannot start again");
    auto start = std::make_shared<Start>();
    m_start = start;
    m_timeout.start();
    // libmpv fails a load while no render context exists for a video output of its render API.
    if (m_link->hasContext)
        load();
    else
        connect(m_link.get(), &MpvRenderLink::contextMade, this, &MpvVideoPlayer::load, Qt::SingleShotConnection);
    if (!start->finished)
        co_await qCoro(start.get(), &Start::done);
    if (!start->error.isEmpty())
        throw VideoLoadError(start->error.toStdString());
}

void MpvVideoPlayer::load()
{
    if (m_disposed || !m_start || m_start->finished)
        return;
    auto arguments = MpvNodeMap::command("loadfile");
    arguments->add("url", m_location.toUtf8()).add("flags", QByteArrayLiteral("replace"));
    if (const int refused = m_client->send(std::move(arguments)); refused < 0)
        finishStart(m_client->errorText(refused));
}

void MpvVideoPlayer::checkStarted()
{
    if (m_fileLoaded && m_hasVideo && m_width > 0 && m_height > 0)
        finishStart({});
}

void MpvVideoPlayer::finishStart(const QString& error)
{
    const std::shared_ptr<Start> start = m_start;
    if (!start || start->finished)
        return;
    m_timeout.stop();
    start->finished = true;
    start->error = error;
    m_started = error.isEmpty();
    if (m_started)
        emit initialisedChanged();
    emit start->done();
}

void MpvVideoPlayer::fail(const QString& error)
{
    if (!m_started) {
        finishStart(error);
        return;
    }
    if (!m_error.isEmpty())
        return;
    m_error = error;
    emit failed();
}

QCoro::Task<> MpvVideoPlayer::command(std::unique_ptr<MpvNodeMap> arguments)
{
    if (!m_client || m_disposed)
        throw VideoLoadError("the player is not open");
    // The player may be gone when this resumes: nothing of it is touched after the wait.
    const MpvReply reply = co_await m_client->command(std::move(arguments));
    if (!reply.ok())
        throw VideoLoadError(reply.error.toStdString());
}

QCoro::Task<> MpvVideoPlayer::seek(double milliseconds)
{
    auto arguments = MpvNodeMap::command("seek");
    arguments->add("target", QByteArray::number(milliseconds / 1000.0, 'f', 3)).add("flags", QByteArrayLiteral("absolute+exact"));
    co_await command(std::move(arguments));
}

void MpvVideoPlayer::setLooping(bool looping)
{
    if (m_client && !m_disposed)
        m_client->setText("loop-file", looping ? "inf" : "no");
}

void MpvVideoPlayer::setVolume(double volume)
{
    if (m_client && !m_disposed)
        m_client->setNumber("volume", std::clamp(volume, 0.0, 1.0) * 100.0);
}

QCoro::Task<> MpvVideoPlayer::play()
{
    if (!m_client || m_disposed)
        throw VideoLoadError("the player is not open");
    // A kept last frame is left for the beginning.
    if (m_ended)
        co_await seek(0);
    if (m_disposed)
        co_return;
    m_paused = false;
    emit playingChanged();
    m_client->setFlag("pause", false);
}

QCoro::Task<> MpvVideoPlayer::pause()
{
    if (!m_client || m_disposed)
        co_return;
    m_paused = true;
    emit playingChanged();
    m_client->setFlag("pause", true);
}

QCoro::Task<> MpvVideoPlayer::dispose()
{
    if (m_disposed)
        co_return;
    m_disposed = true;
    finishStart(QStringLiteral("the player was disposed"));
    if (!m_client)
        co_return;
    const std::shared_ptr<MpvRenderLink> link = m_link;
    bool contextHeld = false;
    {
        const std::lock_guard lock(link->mutex);
        link->released = true;
        contextHeld = link->hasContext;
    }
    if (contextHeld) {
        // The renderer frees the context at its next sync, or with itself.
        emit releasing();
        co_await qCoro(link.get(), &MpvRenderLink::contextFreed);
    }
    co_await m_client->close();
    --liveVideoHandles;
}

void MpvVideoPlayer::handle(const mpv_event& event)
{
    // A disposed player only waits for its render context to go.
    if (m_disposed)
        return;
    switch (event.event_id) {
    case MPV_EVENT_GET_PROPERTY_REPLY:
        if (event.reply_userdata == videoTrackQuery) {
            m_hasVideo = event.error >= 0;
            if (m_hasVideo)
                checkStarted();
            else
                fail(QStringLiteral("the file has no video"));
        }
        return;
    case MPV_EVENT_PROPERTY_CHANGE:
        onPropertyChange(event);
        return;
    case MPV_EVENT_FILE_LOADED:
        m_fileLoaded = true;
        m_client->request(videoTrackQuery, "current-tracks/video/id", MPV_FORMAT_INT64);
        return;
    case MPV_EVENT_END_FILE: {
        const auto* ended = static_cast<const mpv_event_end_file*>(event.data);
        if (ended->reason == MPV_END_FILE_REASON_ERROR)
            fail(m_client->errorText(ended->error));
        else if (ended->reason != MPV_END_FILE_REASON_REDIRECT)
            fail(QStringLiteral("the video ended before it started"));
        return;
    }
    default:
        return;
    }
}

void MpvVideoPlayer::onPropertyChange(const mpv_event& event)
{
    const auto* property = static_cast<const mpv_event_property*>(event.data);
    const bool flag = property->format == MPV_FORMAT_FLAG && *static_cast<const int*>(property->data) != 0;
    const double number = property->format == MPV_FORMAT_DOUBLE ? *static_cast<const double*>(property->data) : 0.0;
    const qint64 integer = property->format == MPV_FORMAT_INT64 ? *static_cast<const qint64*>(property->data) : 0;
    switch (event.reply_userdata) {
    case pausedProperty:
        if (m_paused != flag) {
            m_paused = flag;
            emit playingChanged();
        }
        return;
    case timePosProperty:
        if (property->format == MPV_FORMAT_DOUBLE) {
            m_position = std::max(0.0, number * 1000.0);
            emit positionChanged();
        }
        return;
    case durationValueProperty:
        m_duration = std::max(0.0, number * 1000.0);
        emit durationChanged();
        return;
    case displayWidthProperty:
    case displayHeightProperty:
        (event.reply_userdata == displayWidthProperty ? m_width : m_height) = integer;
        emit videoSizeChanged();
        checkStarted();
        return;
    case endReachedProperty:
        m_ended = flag;
        // Kept open, a stream that breaks off ends like one played through, only too early.
        if (flag && m_started && m_duration > 0 && m_position < m_duration - kEarlyEndMilliseconds)
            fail(QStringLiteral("the stream ended early"));
        return;
    default:
        return;
    }
}

} // namespace lirafon

#include "mpv_video_player.moc"
