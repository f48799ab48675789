// The handler's play queue: starting a list, editing it, moving through it, and growing it from
// the service's suggestions when it runs short.
#include "orvel_audio_handler.h"

#include "core/utils/uncaught_errors.h"
#include "data/repositories/player_repository.h"

#include <QPointer>
#include <QSet>

#include <algorithm>
#include <exception>

namespace lirafon {

namespace {

constexpr std::chrono::milliseconds kRestartLimit{3000};

} // namespace

bool OrvelAudioHandler::reportStart(LoadResult result)
{
    if (result == LoadResult::failed || result == LoadResult::refused)
        m_failureCount.add(m_failureCount.value() + 1);
    return result == LoadResult::ok;
}

void OrvelAudioHandler::rebuildShuffleOrder()
{
    m_queue.rebuildShuffleOrder(shuffleMode(), m_random);
}

void OrvelAudioHandler::queueEdited()
{
    rebuildShuffleOrder();
    publishQueue();
    redoPrefetch();
}

void OrvelAudioHandler::redoPrefetch()
{
    detach([](QPointer<OrvelAudioHandler> self) -> QCoro::Task<> {
        co_await self->dropPrefetch();
        if (self)
            co_await self->prefetchNext();
    }(this));
}

QCoro::Task<bool> OrvelAudioHandler::startQueue(PlayQueue earlier)
{
    rebuildShuffleOrder();
    const QPointer<OrvelAudioHandler> self(this);
    const LoadResult result = co_await loadCurrentOrFollowing();
    if (!self)
        co_return false;
    // Nothing of the new list plays: the queue is the one of the track still shown.
    if (result == LoadResult::failed || result == LoadResult::refused) {
        m_queue.restore(std::move(earlier));
        broadcastState();
    }
    co_return reportStart(result);
}

QCoro::Task<bool> OrvelAudioHandler::playTrack(qint64 postId, qint64 trackIndex, QList<TrackLight> context)
{
    QList<QueueEntry> entries;
    for (const TrackLight& track : std::as_const(context))
        entries.append(QueueEntry::fromLight(track));
    PlayQueue earlier = m_queue;
    m_queue.startWith(postId, trackIndex, std::move(entries));
    // Made apart from the wait, as GCC 12 wants of a by-value argument (bootstrap.cpp).
    QCoro::Task<bool> starting = startQueue(std::move(earlier));
    co_return co_await std::move(starting);
}

QCoro::Task<bool> OrvelAudioHandler::playQueue(QList<TrackLight> tracks, int startAt)
{
    QList<TrackLight> playable;
    std::copy_if(tracks.cbegin(), tracks.cend(), std::back_inserter(playable), [](const TrackLight& track) {
        return track.hasSource;
    });
    if (playable.isEmpty())
        co_return reportStart(LoadResult::failed);
    const bool startPlayable = startAt >= 0 && startAt < tracks.size() && tracks[startAt].hasSource;
    const TrackLight start = startPlayable ? tracks[startAt] : playable.first();
    co_return co_await playTrack(start.postId, start.trackIndex, std::move(playable));
}

QCoro::Task<bool> OrvelAudioHandler::playDeviceTracks(QList<QueueEntry> entries, int startAt)
{
    if (entries.isEmpty())
        co_return reportStart(LoadResult::failed);
    PlayQueue earlier = m_queue;
    m_queue.replace(std::move(entries), startAt);
    QCoro::Task<bool> starting = startQueue(std::move(earlier));
    co_return co_await std::move(starting);
}

QCoro::Task<> OrvelAudioHandler::playNext(TrackLight track)
{
    if (!m_queue.hasCurrent()) {
        co_await playTrack(track.postId, track.trackIndex);
        co_return;
    }
    if (m_queue.insertNext(QueueEntry::fromLight(track)))
        queueEdited();
}

void OrvelAudioHandler::moveQueueItem(int from, int to)
{
    if (m_queue.move(from, to))
        queueEdited();
}

void OrvelAudioHandler::removeQueueItemAt(int index)
{
    if (m_queue.removeAt(index))
        queueEdited();
}

void OrvelAudioHandler::removeQueueItems(QList<int> indices)
{
    if (m_queue.removeAll(std::move(indices)))
        queueEdited();
}

QCoro::Task<> OrvelAudioHandler::skipToQueueItem(int index)
{
    if (!m_queue.contains(index))
        co_return;
    m_reports.report();
    m_queue.setIndex(index);
    co_await loadCurrent();
}

QCoro::Task<> OrvelAudioHandler::skipToNext()
{
    // A next source that is ready plays at once; the player's step to it publishes it.
    if (m_prepared.size() == 2) {
        player().next();
        co_return;
    }
    m_reports.report();
    const std::optional<int> next = m_queue.nextIndex(repeatMode());
    if (!next)
        co_return;
    m_queue.setIndex(*next);
    co_await loadCurrentOrFollowing();
}

QCoro::Task<> OrvelAudioHandler::skipToPrevious()
{
    if (currentPosition() > kRestartLimit) {
        co_await seek(std::chrono::milliseconds(0));
        co_return;
    }
    m_reports.report();
    const std::optional<int> previous = m_queue.previousIndex();
    if (!previous) {
        co_await seek(std::chrono::milliseconds(0));
        co_return;
    }
    m_queue.setIndex(*previous);
    co_await loadCurrent();
}

QCoro::Task<> OrvelAudioHandler::setShuffleMode(ShuffleMode mode)
{
    m_mediaSession.publishModes(repeatMode(), mode);
    rebuildShuffleOrder();
    redoPrefetch();
    co_return;
}

QCoro::Task<> OrvelAudioHandler::setRepeatMode(RepeatMode mode)
{
    m_mediaSession.publishModes(mode, shuffleMode());
    redoPrefetch();
    co_return;
}

QCoro::Task<> OrvelAudioHandler::ensureQueueDepth()
{
    // One ask per queue at a time: a track that starts while suggestions are on their way (a short
    // first track, a skip) would otherwise ask again for the same queue.
    if (!m_queue.needsRefill() || m_refillingGeneration == m_queue.generation())
        co_return;
    const QPointer<OrvelAudioHandler> self(this);
    const std::shared_ptr<PlayerRepository> repository = m_repository;
    const int generation = m_queue.generation();
    m_refillingGeneration = generation;
    QList<TrackLight> offered;
    try {
        offered = co_await repository->queueMore(m_queue.entries().last().postId, m_queue.postIds());
    } catch (const std::exception&) {
        offered.clear();
    }
    if (!self)
        co_return;
    if (m_refillingGeneration == generation)
        m_refillingGeneration = -1;
    // Suggestions for a queue that has been replaced meanwhile belong to no queue.
    if (m_queue.generation() != generation || offered.isEmpty())
        co_return;
    QSet<QString> queued;
    for (const QueueEntry& entry : m_queue.entries())
        queued.insert(entry.id());
    for (const TrackLight& track : std::as_const(offered)) {
        QueueEntry entry = QueueEntry::fromLight(track);
        if (queued.contains(entry.id()))
            continue;
        queued.insert(entry.id());
        m_queue.append(std::move(entry));
    }
    publishQueue();
    // A queue that had nothing to follow the current entry has something now.
    co_await prefetchNext();
}

} // namespace lirafon
