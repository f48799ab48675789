#include "mpv_audio_player.h"

#include "core/platform/path_text.h"
#include "core/utils/uncaught_errors.h"
#include "services/mpv/mpv_client.h"
#include "services/mpv/mpv_node.h"

#include <QCoro/QCoroSignal>
#include <QPointer>

#include <cmath>

namespace lirafon {

namespace {

constexpr Milliseconds kPositionPollInterval{200};
// How long a network stream may stay silent before libmpv gives up on it.
constexpr char kNetworkTimeoutSeconds[] = "20";

// libmpv opens a file by the bytes of its path, which need not be UTF-8.
QByteArray locationBytes(const AudioSource& source)
{
    return source.kind == AudioSource::Kind::file ? pathBytes(source.location) : source.location.toUtf8();
}

// The ids of the observed properties and the position poll.
enum PropertyId : quint64 {
    pauseProperty = 1,
    idleProperty,
    durationProperty,
    cacheWaitProperty,
    cacheTimeProperty,
    speedProperty,
    positionPoll,
};

// The player's own options, beside the locked-down ones: the player opens exactly the sources it
// is given.
const MpvOptions& ownOptions()
{
    static const MpvOptions options = {
        {"vid", "no"},
        {"idle", "yes"},
        {"pause", "yes"},
        {"gapless-audio", "yes"},
        // Starts and seeks land on the asked position, as a resumed track must.
        {"hr-seek", "yes"},
        {"prefetch-playlist", "yes"},
        {"audio-fallback-to-null", "yes"},
        {"network-timeout", kNetworkTimeoutSeconds},
    };
    return options;
}

Milliseconds fromSeconds(double seconds)
{
    return Milliseconds(std::llround(std::max(0.0, seconds) * 1000.0));
}

qint64 entryIdOf(const MpvReply& reply)
{
    return reply.result.toMap().value(QStringLiteral("playlist_entry_id")).toLongLong();
}

} // namespace

// The latest replacement of the playlist: done once its entry has loaded, failed or been
// replaced in turn.
class MpvAudioPlayer::Load : public QObject {
    Q_OBJECT
public:
    AudioSource source;
    qint64 id = 0;          // known from the loadfile reply
    bool finished = false;
    bool loaded = false;
    QString error;
signals:
    void done();
};

std::unique_ptr<MpvAudioPlayer> MpvAudioPlayer::create(const MpvOptions& extraOptions)
{
    return std::unique_ptr<MpvAudioPlayer>(new MpvAudioPlayer(MpvClient::create(ownOptions(), extraOptions)));
}

MpvAudioPlayer::MpvAudioPlayer(std::unique_ptr<MpvClient> client) : m_client(std::move(client))
{
    connect(m_client.get(), &MpvClient::eventArrived, this, &MpvAudioPlayer::handle);
    m_client->observe(pauseProperty, "pause", MPV_FORMAT_FLAG);
    m_client->observe(idleProperty, "idle-active", MPV_FORMAT_FLAG);
    m_client->observe(durationProperty, "duration", MPV_FORMAT_DOUBLE);
    m_client->observe(cacheWaitProperty, "paused-for-cache", MPV_FORMAT_FLAG);
    m_client->observe(cacheTimeProperty, "demuxer-cache-time", MPV_FORMAT_DOUBLE);
    m_client->observe(speedProperty, "speed", MPV_FORMAT_DOUBLE);
    m_positionPoll.setInterval(kPositionPollInterval);
    connect(&m_positionPoll, &QTimer::timeout, this, &MpvAudioPlayer::pollPosition);
}

MpvAudioPlayer::~MpvAudioPlayer()
{
    // A load waiting for its entry ends here; the client cancels the commands still waiting.
    finishLoad(false, QStringLiteral("the player was closed"));
}

int MpvAudioPlayer::currentIndex() const
{
    for (int i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].id == m_currentId)
            return i;
    }
    return -1;
}

QCoro::Task<qint64> MpvAudioPlayer::command(std::unique_ptr<MpvNodeMap> arguments)
{
    // The player may be gone when this resumes: nothing of it is touched after the wait.
    const MpvReply reply = co_await m_client->command(std::move(arguments));
    if (!reply.ok())
        throw AudioLoadError(reply.error.toStdString());
    co_return entryIdOf(reply);
}

std::shared_ptr<MpvAudioPlayer::Load> MpvAudioPlayer::startLoad(const AudioSource& source, std::optional<Milliseconds> start)
{
    finishLoad(false);
    auto load = std::make_shared<Load>();
    load->source = source;
    m_load = load;
    m_endOfFile = false;
    setProcessing(Processing::loading);

    auto arguments = MpvNodeMap::command("loadfile");
    arguments->add("url", locationBytes(source)).add("flags", QByteArrayLiteral("replace"));
    if (start) {
        auto options = std::make_unique<MpvNodeMap>();
        options->add("start", QByteArray::number(double(start->count()) / 1000.0, 'f', 3));
        arguments->add("options", std::move(options));
    }
    detach(followLoad(load, m_client->command(std::move(arguments))));
    return load;
}

QCoro::Task<> MpvAudioPlayer::followLoad(std::shared_ptr<Load> load, QCoro::Task<MpvReply> sent)
{
    // The reply names the new entry; it may come after the entry's own first events. A cancelled
    // one comes after the player has gone, and has finished the load on its way.
    const MpvReply reply = co_await std::move(sent);
    if (load->finished)
        co_return;
    if (!reply.ok()) {
        if (m_load == load)
            finishLoad(false, reply.error);
        co_return;
    }
    load->id = entryIdOf(reply);
    m_entries = {{load->id, load->source}};
    if (m_loadedId == load->id)
        finishLoad(true);
    else if (m_lastEnded.id == load->id)
        onEndFile(m_lastEnded.id, m_lastEnded.reason, m_lastEnded.error);
}

void MpvAudioPlayer::finishLoad(bool loaded, const QString& error)
{
    const std::shared_ptr<Load> load = std::exchange(m_load, nullptr);
    if (!load || load->finished)
        return;
    load->finished = true;
    load->loaded = loaded;
    load->error = error;
    // After a failed load there is nothing to play again.
    if (loaded)
        m_lastSource = load->source;
    else if (!error.isEmpty())
        m_lastSource.reset();
    emit load->done();
}

QCoro::Task<bool> MpvAudioPlayer::setSource(AudioSource source, std::optional<Milliseconds> start)
{
    if (!mayOpen(source))
        throw AudioLoadError("the source may not be opened");
    const std::shared_ptr<Load> load = startLoad(source, start);
    if (!load->finished)
        co_await qCoro(load.get(), &Load::done);
    if (!load->loaded && !load->error.isEmpty())
        throw AudioLoadError(load->error.toStdString());
    co_return load->loaded;
}

QCoro::Task<> MpvAudioPlayer::append(AudioSource source)
{
    if (!mayOpen(source))
        throw AudioLoadError("the source may not be opened");
    auto arguments = MpvNodeMap::command("loadfile");
    arguments->add("url", locationBytes(source)).add("flags", QByteArrayLiteral("append"));
    const QPointer<MpvAudioPlayer> self(this);
    const qint64 id = co_await command(std::move(arguments));
    if (!self)
        co_return;
    m_entries.append({id, source});
    // A step to it that came before this reply could not be told as one then.
    if (id == m_currentId)
        emit advanced();
}

QCoro::Task<> MpvAudioPlayer::dropOthers()
{
    const QPointer<MpvAudioPlayer> self(this);
    co_await command(MpvNodeMap::command("playlist-clear"));
    if (!self)
        co_return;
    // What libmpv kept is what played when the command ran; at a step to the next entry that is
    // the newer one.
    QList<Entry> kept;
    for (const Entry& entry : std::as_const(m_entries)) {
        if (entry.id == m_currentId)
            kept.append(entry);
    }
    m_entries = kept;
}

void MpvAudioPlayer::next()
{
    m_client->send(MpvNodeMap::command("playlist-next"));
}

void MpvAudioPlayer::play()
{
    if (m_idle && !m_load && m_lastSource)
        startLoad(*m_lastSource, std::nullopt);
    m_client->setFlag("pause", false);
    setPaused(false);
}

void MpvAudioPlayer::pause()
{
    m_client->setFlag("pause", true);
    setPaused(true);
}

void MpvAudioPlayer::stop()
{
    finishLoad(false);
    m_client->setFlag("pause", true);
    setPaused(true);
    m_client->send(MpvNodeMap::command("stop"));
    m_entries.clear();
    m_endOfFile = false;
    setProcessing(Processing::idle);
}

void MpvAudioPlayer::seek(Milliseconds position)
{
    auto arguments = MpvNodeMap::command("seek");
    arguments->add("target", double(position.count()) / 1000.0).add("flags", QByteArrayLiteral("absolute"));
    m_client->send(std::move(arguments));
    m_position = std::max(Milliseconds(0), position);
    emit positionChanged();
    emit seeked();
    emit playbackEvent();
}

void MpvAudioPlayer::setVolume(double volume)
{
    m_volume = std::clamp(volume, 0.0, 1.0);
    // libmpv's volume scale is cubic: 100 * ∛v gives an amplitude factor of v.
    m_client->setNumber("volume", 100.0 * std::cbrt(m_volume));
}

void MpvAudioPlayer::setSpeed(double speed)
{
    m_speed = speed;
    m_client->setNumber("speed", speed);
    emit playbackEvent();
}

void MpvAudioPlayer::handle(const mpv_event& event)
{
    switch (event.event_id) {
    case MPV_EVENT_GET_PROPERTY_REPLY: {
        const auto* property = static_cast<const mpv_event_property*>(event.data);
        if (event.reply_userdata == positionPoll && event.error >= 0 && property->format == MPV_FORMAT_DOUBLE) {
            // Near a step to the next entry the position can read below zero for a moment.
            m_position = fromSeconds(*static_cast<const double*>(property->data));
            emit positionChanged();
        }
        return;
    }
    case MPV_EVENT_PROPERTY_CHANGE:
        onPropertyChange(event);
        return;
    case MPV_EVENT_START_FILE:
        onStartFile(static_cast<const mpv_event_start_file*>(event.data)->playlist_entry_id);
        return;
    case MPV_EVENT_END_FILE: {
        const auto* ended = static_cast<const mpv_event_end_file*>(event.data);
        onEndFile(ended->playlist_entry_id, ended->reason, ended->error);
        return;
    }
    case MPV_EVENT_FILE_LOADED:
        onFileLoaded();
        return;
    case MPV_EVENT_PLAYBACK_RESTART:
        pollPosition();
        return;
    default:
        return;
    }
}

void MpvAudioPlayer::onPropertyChange(const mpv_event& event)
{
    const auto* property = static_cast<const mpv_event_property*>(event.data);
    const bool flag = property->format == MPV_FORMAT_FLAG && *static_cast<const int*>(property->data) != 0;
    const std::optional<double> number = property->format == MPV_FORMAT_DOUBLE
                                           ? std::optional(*static_cast<const double*>(property->data))
                                           : std::nullopt;
    switch (event.reply_userdata) {
    case pauseProperty:
        setPaused(flag);
        return;
    case idleProperty:
        onIdle(flag);
        return;
    case durationProperty: {
        const std::optional<Milliseconds> duration = number ? std::optional(fromSeconds(*number)) : std::nullopt;
        if (duration == m_duration)
            return;
        m_duration = duration;
        emit durationChanged();
        emit playbackEvent();
        return;
    }
    case cacheWaitProperty:
        m_pausedForCache = flag;
        if (m_processing == Processing::ready || m_processing == Processing::buffering)
            setProcessing(flag ? Processing::buffering : Processing::ready);
        return;
    case cacheTimeProperty:
        m_buffered = number ? fromSeconds(*number) : Milliseconds(0);
        return;
    case speedProperty:
        if (number)
            m_speed = *number;
        return;
    default:
        return;
    }
}

void MpvAudioPlayer::onStartFile(qint64 id)
{
    m_currentId = id;
    m_endOfFile = false;
    m_position = Milliseconds(0);
    const int index = currentIndex();
    if (index > 0) {
        m_lastSource = m_entries[index].source;
        emit advanced();
    }
}

void MpvAudioPlayer::onEndFile(qint64 id, int reason, int error)
{
    m_lastEnded = {id, reason, error};
    if (m_load && m_load->id == id && !m_load->loaded) {
        if (reason == MPV_END_FILE_REASON_ERROR)
            finishLoad(false, m_client->errorText(error));
        else if (reason != MPV_END_FILE_REASON_REDIRECT)
            finishLoad(false);
        // libmpv coalesces its idle flag: a load that failed at once may never have shown it
        // leave idle, and then it tells no return to idle either.
        if (!m_load && m_idle && reason != MPV_END_FILE_REASON_REDIRECT)
            setProcessing(Processing::idle);
        return;
    }
    // A following entry that cannot be played ends like one that was played through, so that
    // playback goes on after it.
    if (id == m_currentId && (reason == MPV_END_FILE_REASON_EOF || reason == MPV_END_FILE_REASON_ERROR))
        m_endOfFile = true;
}

void MpvAudioPlayer::onFileLoaded()
{
    m_loadedId = m_currentId;
    setProcessing(m_pausedForCache ? Processing::buffering : Processing::ready);
    if (m_load && m_load->id != 0 && m_load->id == m_currentId)
        finishLoad(true);
}

void MpvAudioPlayer::onIdle(bool idle)
{
    if (m_idle == idle)
        return;
    m_idle = idle;
    updatePolling();
    if (!idle)
        return;
    // The end of a file is reported while its last ~0.3 s still sound; the player has completed
    // only once it has nothing more to play.
    m_currentId = 0;
    if (!m_load)
        setProcessing(m_endOfFile ? Processing::completed : Processing::idle);
}

void MpvAudioPlayer::pollPosition()
{
    m_client->request(positionPoll, "time-pos", MPV_FORMAT_DOUBLE);
}

void MpvAudioPlayer::setPaused(bool paused)
{
    // Set at the command already, so that what follows a pause sees it; libmpv's word on the
    // property then changes nothing.
    if (m_paused == paused)
        return;
    m_paused = paused;
    updatePolling();
    emit playbackEvent();
    emit stateChanged();
}

void MpvAudioPlayer::setProcessing(Processing processing)
{
    if (m_processing == processing)
        return;
    m_processing = processing;
    // The state is published before anything reacts to it (a completed track moves on at once).
    emit playbackEvent();
    emit stateChanged();
}

void MpvAudioPlayer::updatePolling()
{
    if (!m_paused && !m_idle)
        m_positionPoll.start();
    else
        m_positionPoll.stop();
}

} // namespace lirafon

#include "mpv_audio_player.moc"
