// The remembered last track: shown after a restart without being loaded, and played by the first
// play(). The play reports keep it.
#include "orvel_audio_handler.h"

#include <QPointer>

namespace lirafon {

QCoro::Task<> OrvelAudioHandler::restoreLastTrack()
{
    if (m_currentTrack || !m_queue.isEmpty())
        co_return;
    const std::optional<PlayReports::LastTrack> last = m_reports.lastTrack();
    if (!last)
        co_return;
    m_restoredEntry = last->entry;
    Track shown = last->entry.minimalTrack();
    shown.duration = last->durationSeconds;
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
