// Making the current entry play, keeping the next one loaded in the player for a gapless step,
// and moving on when a track ends. The player holds [current] or [current, next], mirrored in
// m_prepared; a record the player drops is forgotten only once the player has said it is gone.
#include "orvel_audio_handler.h"

#include "audio_texts.h"

#include "core/utils/log.h"
#include "core/utils/uncaught_errors.h"

#include <QPointer>

#include <exception>

namespace lirafon {

QCoro::Task<OrvelAudioHandler::LoadResult> OrvelAudioHandler::loadCurrent()
{
    if (!m_queue.hasCurrent())
        co_return LoadResult::skipped;
    // A later request supersedes this one: this one then leaves everything to it.
    const quint64 request = ++m_loadRequest;
    const QPointer<OrvelAudioHandler> self(this);
    m_preparing.add(true);
    const int index = m_queue.index();
    publishOptimistic(m_queue.current());
    // The player stops and the track shown before shows again, its entry current once more.
    const auto fail = [this, request](LoadResult result) {
        stopPlayer();
        showCurrentAgain();
        returnToShownEntry();
        endLoading(request);
        return result;
    };
    try {
        const Resolution resolved =
            co_await prepare(index, true, [this, request] { return !superseded(request); });
        if (!self || superseded(request))
            co_return LoadResult::skipped;
        if (!resolved.prepared)
            co_return fail(resolved.refused ? LoadResult::refused : LoadResult::failed);
        const Prepared& prepared = *resolved.prepared;
        m_prepared = {prepared};
        ++m_loadGeneration;
        m_durationHeard = false;
        const bool loaded = co_await player().setSource(prepared.source, m_reports.resumePositionFor(prepared.entry));
        if (!self || superseded(request))
            co_return LoadResult::skipped;
        if (!loaded) {
            endLoading(request);
            co_return LoadResult::skipped;
        }
        // A length the player told while this loaded is this source's own.
        publish(prepared, m_durationHeard ? m_player->duration() : std::nullopt);
        safePlay();
        detach(ensureQueueDepth());
        detach(prefetchNext());
        endLoading(request);
        co_return LoadResult::ok;
    } catch (const std::exception& failure) {
        if (!self || superseded(request))
            co_return LoadResult::skipped;
        debugLog("[audio] ", QString::fromUtf8(audio_texts::debug::kLoadFailed) + QString::fromUtf8(failure.what()));
        m_error.add(QString::fromUtf8(audio_texts::kLoadFailed));
        co_return fail(LoadResult::failed);
    }
}

QCoro::Task<OrvelAudioHandler::LoadResult> OrvelAudioHandler::loadCurrentOrFollowing()
{
    const QPointer<OrvelAudioHandler> self(this);
    for (;;) {
        if (!m_queue.hasCurrent())
            co_return LoadResult::skipped;
        const QString tried = m_queue.current().id();
        const int triedAt = m_queue.index();
        const LoadResult result = co_await loadCurrent();
        if (!self)
            co_return LoadResult::skipped;
        // A gate that asks for sign-in refuses the entries after it as well.
        const std::optional<PlaybackGateException>& gate = m_gate.value();
        if (result != LoadResult::refused || (gate && gate->gate.needsLogin()))
            co_return result;
        // The refused entry is found again, whatever the queue became meanwhile.
        const int at = m_queue.locate(tried, triedAt);
        if (at < 0)
            co_return result;
        m_queue.setIndex(at);
        const std::optional<int> next = m_queue.nextIndex(RepeatMode::none);
        if (!next) {
            returnToShownEntry();
            co_return result;
        }
        m_queue.setIndex(*next);
    }
}

void OrvelAudioHandler::startLoad()
{
    detach([](QPointer<OrvelAudioHandler> self) -> QCoro::Task<> { co_await self->loadCurrent(); }(this));
}

void OrvelAudioHandler::endLoading(quint64 request)
{
    if (!superseded(request))
        m_preparing.add(false);
}

void OrvelAudioHandler::publishOptimistic(const QueueEntry& entry)
{
    // An entry known only by its ids shows nothing new: the previous track stays until the load
    // ends.
    if (entry.title.isEmpty())
        return;
    m_track.add(entry.minimalTrack());
    m_lyric.add(QString());
}

void OrvelAudioHandler::publish(const Prepared& prepared, std::optional<std::chrono::milliseconds> length)
{
    if (const int at = m_queue.locate(prepared.entry.id(), prepared.index); at >= 0)
        m_queue.setIndex(at);
    m_currentTrack = prepared.track;
    m_currentLyric = prepared.lyric;
    m_currentEntryId = prepared.entry.id();
    m_restoredEntry.reset();
    m_track.add(prepared.track);
    m_lyric.add(prepared.lyric);
    m_mediaSession.publishItem(prepared.entry, prepared.album, length);
    publishQueue();
    m_reports.rememberLastTrack({prepared.entry, prepared.track.duration});
    m_reports.trackStarted(prepared.track, prepared.reportable);
    broadcastState();
}

void OrvelAudioHandler::showCurrentAgain()
{
    m_track.add(m_currentTrack);
    m_lyric.add(m_currentLyric);
}

void OrvelAudioHandler::returnToShownEntry()
{
    if (!m_currentEntryId.isEmpty()) {
        if (const int at = m_queue.locate(m_currentEntryId, m_queue.index()); at >= 0)
            m_queue.setIndex(at);
    }
    broadcastState();
}

void OrvelAudioHandler::stopPlayer()
{
    // The player holds nothing after a stop, the prefetched next source included.
    m_prepared.clear();
    if (m_player)
        m_player->stop();
}

QCoro::Task<> OrvelAudioHandler::prefetchNext()
{
    if (m_prefetching || m_sleepTimer.waitsForTrackEnd() || m_prepared.size() != 1)
        co_return;
    const int generation = m_loadGeneration;
    const std::optional<int> next = m_queue.nextIndex(repeatMode());
    if (!next || *next == m_queue.index())
        co_return;
    const QPointer<OrvelAudioHandler> self(this);
    const auto stillWanted = [this, generation] { return m_loadGeneration == generation && m_prepared.size() == 1; };
    m_prefetching = true;
    std::optional<Prepared> prepared;
    try {
        prepared = (co_await prepare(*next, false, stillWanted)).prepared;
    } catch (const std::exception&) {
        // A next entry that cannot be prepared is loaded when its turn comes.
    }
    if (!self)
        co_return;
    m_prefetching = false;
    // The player got a new source, or an edit of the queue made another entry the next one, while
    // this was resolved: the next entry as it is now is fetched instead. Requests to prefetch
    // made meanwhile were turned away while this one ran.
    const std::optional<int> nowNext = m_queue.hasCurrent() ? m_queue.nextIndex(repeatMode()) : std::nullopt;
    if (!stillWanted() || (prepared && nowNext && m_queue.at(*nowNext).id() != prepared->entry.id())) {
        co_await prefetchNext();
        co_return;
    }
    if (!prepared || !nowNext || *nowNext == m_queue.index())
        co_return;
    if (m_prepared.first().entry.id() != m_queue.current().id() || !mayOpen(prepared->source))
        co_return;
    m_prepared.append(*prepared);
    try {
        co_await player().append(prepared->source);
    } catch (const std::exception&) {
        if (self && m_prepared.size() == 2 && m_prepared.last().entry.id() == prepared->entry.id())
            m_prepared.removeLast();
    }
}

QCoro::Task<> OrvelAudioHandler::dropPrefetch()
{
    if (!m_player) {
        m_prepared = m_prepared.mid(0, 1);
        co_return;
    }
    if (m_prepared.size() <= 1 && m_player->sourceCount() <= 1)
        co_return;
    const QPointer<OrvelAudioHandler> self(this);
    try {
        co_await m_player->dropOthers();
    } catch (const std::exception&) {
        co_return;
    }
    // At a step to the next source the player kept that one, and the advance has already made it
    // the current record.
    if (self && m_prepared.size() > 1)
        m_prepared = m_prepared.mid(0, 1);
}

QCoro::Task<> OrvelAudioHandler::onGaplessAdvance()
{
    if (m_advancing || m_prepared.size() < 2)
        co_return;
    m_advancing = true;
    const bool sleepWaiting = m_sleepTimer.waitsForTrackEnd();
    const QPointer<OrvelAudioHandler> self(this);
    m_reports.report();
    publish(m_prepared[1]);
    m_prepared.removeFirst();
    bool dropped = true;
    try {
        co_await player().dropOthers();
    } catch (const std::exception&) {
        dropped = false;
    }
    if (!self)
        co_return;
    if (dropped) {
        detach(ensureQueueDepth());
        detach(prefetchNext());
    } else {
        startLoad();
    }
    // The track the sleep timer waited for has ended, by a step to the next source.
    if (sleepWaiting && m_sleepTimer.trackEnded())
        co_await pause();
    if (self)
        m_advancing = false;
}

QCoro::Task<> OrvelAudioHandler::onTrackCompleted()
{
    m_reports.report();
    m_reports.forgetPosition();
    if (m_sleepTimer.trackEnded()) {
        co_await pause();
        co_return;
    }
    const std::optional<int> next = m_queue.nextIndex(repeatMode());
    if (!next) {
        stopPlayer();
        co_return;
    }
    m_queue.setIndex(*next);
    co_await loadCurrentOrFollowing();
}

} // namespace lirafon
