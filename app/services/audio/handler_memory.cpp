// Play reports, the resume position and the last track. A report tells the service how long a
// track of its own was listened to, once it reaches 20 s; files of this computer and offline
// copies are never reported. Memory writes are never waited for and never fail playback.
#include "orvel_audio_handler.h"

#include "core/storage/preference_store.h"
#include "core/utils/uncaught_errors.h"
#include "data/repositories/player_repository.h"

#include <QJsonValue>
#include <QPointer>

namespace lirafon {

namespace {

constexpr qint64 kReportAfterMs = 20'000;
// Positions this near the start or the end of a track are not worth resuming at.
constexpr std::chrono::milliseconds kResumeFromStart{15'000};
constexpr std::chrono::milliseconds kResumeBeforeEnd{20'000};

QString trackKey(qint64 postId, qint64 trackIndex)
{
    return QString::number(postId) + u':' + QString::number(trackIndex);
}

} // namespace

void OrvelAudioHandler::trackListeningTime(bool playing)
{
    if (playing) {
        if (!m_listeningSince)
            m_listeningSince = m_options.clock->now();
        return;
    }
    if (m_listeningSince) {
        m_listenedMs += m_listeningSince->msecsTo(m_options.clock->now());
        m_listeningSince.reset();
    }
}

void OrvelAudioHandler::reportPlay()
{
    trackListeningTime(false);
    rememberPosition();
    if (!m_currentTrack || m_reported || m_listenedMs < kReportAfterMs)
        return;
    m_reported = true;
    // Not waited for: a slow service must never hold up a skip.
    detach(m_repository->scrobble(trackHistory, m_listenedMs, m_currentTrack->postId, m_currentTrack->trackIndex));
}

std::optional<QString> OrvelAudioHandler::resumeKey() const
{
    if (!m_currentTrack || m_currentTrack->postId < 1)
        return std::nullopt;
    return trackKey(m_currentTrack->postId, m_currentTrack->trackIndex);
}

void OrvelAudioHandler::rememberPosition()
{
    const std::optional<QString> key = resumeKey();
    if (!memory || !key)
        return;
    const std::chrono::milliseconds position = currentPosition();
    const std::optional<std::chrono::milliseconds> duration = m_player ? m_player->duration() : std::nullopt;
    try {
        if (position < kResumeFromStart || (duration && *duration - position < kResumeBeforeEnd))
            memory->clear();
        else
            memory->save(*key, position.count());
    } catch (const PreferenceWriteError&) {
        // The position is lost for the next run; playback goes on.
    }
}

void OrvelAudioHandler::forgetPosition()
{
    if (!memory)
        return;
    try {
        memory->clear();
    } catch (const PreferenceWriteError&) {
        // A stale position is only offered once, for its own track.
    }
}

std::optional<std::chrono::milliseconds> OrvelAudioHandler::resumePositionFor(const Prepared& prepared)
{
    if (!resumePlayback || m_resumedOnce || !memory || prepared.entry.postId < 1)
        return std::nullopt;
    const qint64 ms = memory->positionFor(trackKey(prepared.entry.postId, prepared.entry.trackIndex));
    if (ms <= 0)
        return std::nullopt;
    m_resumedOnce = true;
    return std::chrono::milliseconds(ms);
}

void OrvelAudioHandler::rememberLastTrack(const QueueEntry& entry, qint64 durationSeconds)
{
    if (!memory)
        return;
    try {
        memory->saveLastTrack({
            {QStringLiteral("post_id"), entry.postId},
            {QStringLiteral("track_index"), entry.trackIndex},
            {QStringLiteral("title"), entry.title},
            {QStringLiteral("singer"), entry.singer},
            {QStringLiteral("cover"), entry.cover},
            {QStringLiteral("local_path"), entry.localPath ? QJsonValue(*entry.localPath) : QJsonValue(QJsonValue::Null)},
            {QStringLiteral("duration"), durationSeconds},
        });
    } catch (const PreferenceWriteError&) {
        // The next run shows nothing instead of this track.
    }
}

QCoro::Task<> OrvelAudioHandler::restoreLastTrack()
{
    if (m_currentTrack || !m_queue.isEmpty() || !memory)
        co_return;
    const std::optional<QJsonObject> stored = memory->readLastTrack();
    if (!stored)
        co_return;
    const QString title = stored->value(QLatin1String("title")).toString();
    if (title.isEmpty())
        co_return;
    QueueEntry entry{stored->value(QLatin1String("post_id")).toInteger(),
                     stored->value(QLatin1String("track_index")).toInteger(),
                     title,
                     stored->value(QLatin1String("singer")).toString(),
                     stored->value(QLatin1String("cover")).toString(),
                     std::nullopt,
                     std::nullopt};
    if (const QJsonValue path = stored->value(QLatin1String("local_path")); path.isString())
        entry.localPath = path.toString();
    m_restoredEntry = entry;
    Track shown = entry.minimalTrack();
    shown.duration = stored->value(QLatin1String("duration")).toInteger();
    m_track.add(shown);
}

QCoro::Task<bool> OrvelAudioHandler::playRestored()
{
    if (!m_restoredEntry || !m_queue.isEmpty())
        co_return false;
    const QueueEntry entry = *std::exchange(m_restoredEntry, std::nullopt);
    const std::optional<Track> shown = m_track.value();
    m_queue.replace({entry}, 0);
    rebuildShuffleOrder();
    publishQueue();
    const QPointer<OrvelAudioHandler> self(this);
    const LoadResult result = co_await loadCurrent();
    // A remembered track that cannot be played now stays shown, to be tried at the next play.
    if (self && (result == LoadResult::failed || result == LoadResult::refused)) {
        m_queue.replace({}, -1);
        publishQueue();
        broadcastState();
        m_restoredEntry = entry;
        m_track.add(shown);
    }
    co_return true;
}

} // namespace lirafon
