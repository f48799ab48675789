/*
 * Measures how long the current track has really been heard and keeps its resume point up to date.
 * Listening time is a sum of closed stretches plus at most one open stretch: a track start resets
 * both, changes of the playing flag open and close the stretch, and a report closes it before
 * testing the sum. Resume points and the last track go through the optional playback memory, whose
 * write errors are swallowed here. The settings are held by reference and read at each use, so
 * they must outlive this object and changes to them apply at once.
 */
#include "play_reports.h"

#include "core/storage/preference_store.h"
#include "core/utils/uncaught_errors.h"
#include "data/models/track.h"
#include "data/repositories/player_repository.h"

#include <QJsonValue>

namespace lirafon {

namespace {

constexpr qint64 kReportAfterMs = 20'000;
constexpr std::chrono::seconds kPositionSaveInterval{5};
// Positions this near the start or the end of a track are not worth resuming at.
constexpr std::chrono::milliseconds kResumeFromStart{15'000};
constexpr std::chrono::milliseconds kResumeBeforeEnd{20'000};

QString trackKey(qint64 postId, qint64 trackIndex)
{
    return QString::number(postId) + u':' + QString::number(trackIndex);
}

} // namespace

PlayReports::PlayReports(std::shared_ptr<Clock> clock, std::shared_ptr<PlayerRepository> repository,
                         const AudioHandlerSettings& settings, PlayerReader player)
    : m_clock(std::move(clock)), m_repository(std::move(repository)), m_settings(settings), m_player(std::move(player))
{
    // The callback uses this object, and the timer is the last member declared, so it is destroyed
    // before the fields the callback reads.
    m_positionSaver = m_clock->schedule(kPositionSaveInterval, true, [this] {
        if (m_player().playing)
            rememberPosition();
    });
}

void PlayReports::trackStarted(const Track& track, bool reportable)
{
    m_current = Current{track.postId, track.trackIndex};
    m_listenedMs = 0;
    m_listeningSince = m_player().playing ? std::optional(m_clock->now()) : std::nullopt;
    // The flag also stands for "must not be reported", which lets report() make do with a single
    // test.
    m_reported = !reportable;
}

void PlayReports::trackCleared()
{
    m_current.reset();
    m_listenedMs = 0;
    m_listeningSince.reset();
    m_reported = true;
}

void PlayReports::playingChanged(bool playing)
{
    if (playing) {
        // A repeated "playing" must not restart an open stretch, or the time since its start would
        // be lost.
        if (!m_listeningSince)
            m_listeningSince = m_clock->now();
        return;
    }
    if (m_listeningSince) {
        // Pauses are left out of the sum: 12 s heard, a pause and 9 s more make 21000 ms, enough
        // for a report.
        m_listenedMs += m_listeningSince->msecsTo(m_clock->now());
        m_listeningSince.reset();
    }
}

void PlayReports::report()
{
    // Closes the open stretch so that its time counts below. Later time counts only once
    // playingChanged(true) or a new track start opens another.
    playingChanged(false);
    rememberPosition();
    if (!m_current || m_reported || m_listenedMs < kReportAfterMs)
        return;
    // Set before the request goes out, so a later report point does not send it twice; a failed
    // request is not repeated either.
    m_reported = true;
    // Not waited for: a slow service must never hold up a skip.
    detach(m_repository->scrobble(m_settings.trackHistory, m_listenedMs, m_current->postId, m_current->trackIndex));
}

std::optional<QString> PlayReports::resumeKey() const
{
    // Post ids below 1 get no key, so their positions are neither saved nor looked up.
    if (!m_current || m_current->postId < 1)
        return std::nullopt;
    return trackKey(m_current->postId, m_current->trackIndex);
}

void PlayReports::rememberPosition()
{
    const std::optional<QString> key = resumeKey();
    const std::shared_ptr<PlaybackMemory> memory = m_settings.memory;
    if (!memory || !key)
        return;
    const PlayerReading player = m_player();
    try {
        // In a 240 s track, 10 s and 225 s clear the memory while 100 s is saved. Without a known
        // duration only the start is tested. Clearing drops the one stored position, even when it
        // belonged to another track.
        if (player.position < kResumeFromStart || (player.duration && *player.duration - player.position < kResumeBeforeEnd))
            memory->clear();
        else
            memory->save(*key, player.position.count());
    } catch (const PreferenceWriteError&) {
        // The position is lost for the next run; playback goes on.
    }
}

void PlayReports::forgetPosition()
{
    if (!m_settings.memory)
        return;
    try {
        m_settings.memory->clear();
    } catch (const PreferenceWriteError&) {
        // A stale position is only offered once, for its own track.
    }
}

std::optional<std::chrono::milliseconds> PlayReports::resumePositionFor(const QueueEntry& entry)
{
    if (!m_settings.resumePlayback || m_resumedOnce || !m_settings.memory || entry.postId < 1)
        return std::nullopt;
    const qint64 ms = m_settings.memory->positionFor(trackKey(entry.postId, entry.trackIndex));
    if (ms <= 0)
        return std::nullopt;
    // Set only once a position was found, so tracks started earlier without one do not use up the
    // single resume of this run.
    m_resumedOnce = true;
    return std::chrono::milliseconds(ms);
}

void PlayReports::rememberLastTrack(const LastTrack& last)
{
    if (!m_settings.memory)
        return;
    const QueueEntry& entry = last.entry;
    try {
        // The names written here have to match those lastTrack() reads.
        m_settings.memory->saveLastTrack({
            {QStringLiteral("post_id"), entry.postId},
            {QStringLiteral("track_index"), entry.trackIndex},
            {QStringLiteral("title"), entry.title},
            {QStringLiteral("singer"), entry.singer},
            {QStringLiteral("cover"), entry.cover},
            {QStringLiteral("local_path"), entry.localPath ? QJsonValue(*entry.localPath) : QJsonValue(QJsonValue::Null)},
            {QStringLiteral("duration"), last.durationSeconds},
        });
    } catch (const PreferenceWriteError&) {
        // The next run shows nothing instead of this track.
    }
}

std::optional<PlayReports::LastTrack> PlayReports::lastTrack() const
{
    if (!m_settings.memory)
        return std::nullopt;
    const std::optional<QJsonObject> stored = m_settings.memory->readLastTrack();
    if (!stored)
        return std::nullopt;
    // A missing or non-string title reads as empty and rejects the whole record, while other
    // missing fields fall back to zero or empty text.
    const QString title = stored->value(QLatin1String("title")).toString();
    if (title.isEmpty())
        return std::nullopt;
    QueueEntry entry{stored->value(QLatin1String("post_id")).toInteger(),
                     stored->value(QLatin1String("track_index")).toInteger(),
                     title,
                     stored->value(QLatin1String("singer")).toString(),
                     stored->value(QLatin1String("cover")).toString(),
                     std::nullopt,
                     std::nullopt};
    // The stored null of an entry without a local path is not a string, so the path stays unset.
    if (const QJsonValue path = stored->value(QLatin1String("local_path")); path.isString())
        entry.localPath = path.toString();
    return LastTrack{entry, stored->value(QLatin1String("duration")).toInteger()};
}

} // namespace lirafon
