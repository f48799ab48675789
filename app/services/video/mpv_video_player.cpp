#include "mpv_video_player.h"

#include "mpv_render_link.h"
#include "services/audio/mpv_api.h"
#include "services/audio/mpv_node.h"

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroSignal>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <clocale>

namespace lirafon {

namespace {

std::atomic_int liveVideoHandles = 0;

// How long a network stream may stay silent before libmpv gives up on it.
constexpr char kVideoNetworkTimeoutSeconds[] = "20";
// A stream that stops further than this before its end was cut off, not played through.
constexpr double kEarlyEndMilliseconds = 500;

enum VideoReply : quint64 {
    pausedProperty = 1,
    timePosProperty,
    durationValueProperty,
    displayWidthProperty,
    displayHeightProperty,
    endReachedProperty,
    videoTrackQuery,
    firstVideoCommand,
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

class MpvVideoPlayer::Reply : public QObject {
    Q_OBJECT
public:
    int error = 0;
signals:
    void done();
};

// The start of the one file: done once it has a picture, failed, or the player went.
class MpvVideoPlayer::Start : public QObject {
    Q_OBJECT
public:
    bool finished = false;
    QString error;
signals:
    void done();
};

bool MpvVideoPlayer::isWebLink(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}

int MpvVideoPlayer::liveHandles()
{
    return liveVideoHandles.load();
}

std::shared_ptr<MpvVideoPlayer> MpvVideoPlayer::create(const QUrl& url, const MpvOptions& extraOptions)
{
    if (!isWebLink(url))
        return std::shared_ptr<MpvVideoPlayer>(new MpvVideoPlayer(nullptr, nullptr));
    const MpvApi* api = MpvApi::get();
    if (!api)
        throw VideoLoadError("libmpv cannot be opened");
    // libmpv refuses to start under a numeric locale that writes decimals with a comma.
    std::setlocale(LC_NUMERIC, "C");
    mpv_handle* handle = api->create();
    if (!handle)
        throw VideoLoadError("libmpv cannot create a player");
    for (const auto& [name, value] : videoOptions() + lockedDownMpvOptions() + extraOptions) {
        if (api->setOptionString(handle, name.constData(), value.constData()) < 0) {
            api->terminateDestroy(handle);
            throw VideoLoadError("libmpv refuses the option " + name.toStdString());
        }
    }
    if (const int error = api->initialize(handle); error < 0) {
        api->terminateDestroy(handle);
        throw VideoLoadError(std::string("libmpv cannot start: ") + api->errorString(error));
    }
    ++liveVideoHandles;
    auto player = std::shared_ptr<MpvVideoPlayer>(new MpvVideoPlayer(api, handle));
    player->m_url = url;
    return player;
}

MpvVideoPlayer::MpvVideoPlayer(const MpvApi* api, mpv_handle* handle)
    : m_api(api), m_handle(handle), m_nextReply(firstVideoCommand)
{
    m_timeout.setSingleShot(true);
    m_timeout.setInterval(kInitialiseTimeout);
    connect(&m_timeout, &QTimer::timeout, this, [this] { finishStart(QStringLiteral("the video did not start in time")); });
    if (!m_handle)
        return;
    m_link = std::make_shared<MpvRenderLink>(m_handle);
    m_api->observeProperty(m_handle, pausedProperty, "pause", MPV_FORMAT_FLAG);
    m_api->observeProperty(m_handle, timePosProperty, "time-pos", MPV_FORMAT_DOUBLE);
    m_api->observeProperty(m_handle, durationValueProperty, "duration", MPV_FORMAT_DOUBLE);
    m_api->observeProperty(m_handle, displayWidthProperty, "dwidth", MPV_FORMAT_INT64);
    m_api->observeProperty(m_handle, displayHeightProperty, "dheight", MPV_FORMAT_INT64);
    m_api->observeProperty(m_handle, endReachedProperty, "eof-reached", MPV_FORMAT_FLAG);
    // Called on one of libmpv's threads: it only queues the drain onto this object's thread.
    m_api->setWakeupCallback(
        m_handle,
        [](void* context) {
            auto* self = static_cast<MpvVideoPlayer*>(context);
            if (!self->m_drainQueued.exchange(true))
                QMetaObject::invokeMethod(self, &MpvVideoPlayer::drain, Qt::QueuedConnection);
        },
        this);
}

MpvVideoPlayer::~MpvVideoPlayer()
{
    // A player that was never disposed has no render context left only if no view drew it; the
    // owner disposes every player it made.
    if (m_handle && !m_disposed) {
        m_api->setWakeupCallback(m_handle, nullptr, nullptr);
        m_api->terminateDestroy(m_handle);
        --liveVideoHandles;
    }
}

QCoro::Task<> MpvVideoPlayer::initialise()
{
    if (!m_handle)
        throw VideoLoadError("only http and https addresses with a host are played");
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
    arguments->add("url", m_url.toString(QUrl::FullyEncoded).toUtf8()).add("flags", QByteArrayLiteral("replace"));
    if (const int sent = m_api->commandNodeAsync(m_handle, 0, arguments->node()); sent < 0)
        finishStart(QString::fromUtf8(m_api->errorString(sent)));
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
    if (!m_handle || m_disposed)
        throw VideoLoadError("the player is not open");
    // The reply resumes this later, when the player may be gone: nothing of it is touched after.
    const MpvApi* api = m_api;
    const quint64 id = m_nextReply++;
    if (const int sent = api->commandNodeAsync(m_handle, id, arguments->node()); sent < 0)
        throw VideoLoadError(api->errorString(sent));
    auto reply = std::make_shared<Reply>();
    m_replies.insert(id, reply);
    co_await qCoro(reply.get(), &Reply::done);
    if (reply->error < 0)
        throw VideoLoadError(api->errorString(reply->error));
}

void MpvVideoPlayer::setFlag(const char* name, bool value)
{
    int flag = value ? 1 : 0;
    m_api->setPropertyAsync(m_handle, 0, name, MPV_FORMAT_FLAG, &flag);
}

QCoro::Task<> MpvVideoPlayer::seek(double milliseconds)
{
    auto arguments = MpvNodeMap::command("seek");
    arguments->add("target", QByteArray::number(milliseconds / 1000.0, 'f', 3)).add("flags", QByteArrayLiteral("absolute+exact"));
    co_await command(std::move(arguments));
}

QCoro::Task<> MpvVideoPlayer::play()
{
    if (!m_handle || m_disposed)
        throw VideoLoadError("the player is not open");
    // A kept last frame is left for the beginning.
    if (m_ended)
        co_await seek(0);
    if (m_disposed)
        co_return;
    m_paused = false;
    emit playingChanged();
    setFlag("pause", false);
}

QCoro::Task<> MpvVideoPlayer::pause()
{
    if (!m_handle || m_disposed)
        co_return;
    m_paused = true;
    emit playingChanged();
    setFlag("pause", true);
}

QCoro::Task<> MpvVideoPlayer::dispose()
{
    if (m_disposed)
        co_return;
    m_disposed = true;
    finishStart(QStringLiteral("the player was disposed"));
    if (!m_handle)
        co_return;
    m_api->setWakeupCallback(m_handle, nullptr, nullptr);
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
    const MpvApi* api = m_api;
    mpv_handle* handle = m_handle;
    // It waits for libmpv's threads, which may be stuck on the network for a while.
    co_await QtConcurrent::run([api, handle] { api->terminateDestroy(handle); });
    --liveVideoHandles;
}

void MpvVideoPlayer::drain()
{
    m_drainQueued = false;
    while (!m_disposed) {
        const mpv_event* event = m_api->waitEvent(m_handle, 0);
        if (!event || event->event_id == MPV_EVENT_NONE)
            return;
        handle(*event);
    }
}

void MpvVideoPlayer::handle(const mpv_event& event)
{
    switch (event.event_id) {
    case MPV_EVENT_COMMAND_REPLY: {
        const std::shared_ptr<Reply> reply = m_replies.take(event.reply_userdata);
        if (!reply)
            return;
        reply->error = event.error;
        emit reply->done();
        return;
    }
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
        m_api->getPropertyAsync(m_handle, videoTrackQuery, "current-tracks/video/id", MPV_FORMAT_INT64);
        return;
    case MPV_EVENT_END_FILE: {
        const auto* ended = static_cast<const mpv_event_end_file*>(event.data);
        if (ended->reason == MPV_END_FILE_REASON_ERROR)
            fail(QString::fromUtf8(m_api->errorString(ended->error)));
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
