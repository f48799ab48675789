/*
 * A track's entry in the hash marks its turn as held, and each later caller queues a promise there
 * that a release finishes.
 */
#include "track_turns.h"

#include <QCoro/QCoroFuture>

namespace lirafon {

QCoro::Task<TrackTurns::Turn> TrackTurns::take(Track track)
{
    const auto held = m_lines.find(track);
    if (held == m_lines.end()) {
        m_lines.insert(track, Line{});
        co_return Turn(this, track);
    }
    auto handedOver = std::make_shared<QPromise<void>>();
    handedOver->start();
    held->waiting.append(handedOver);
    const QFuture<void> ready = handedOver->future();
    // The iterator is not used past this wait, since other calls may change the hash meanwhile.
    co_await ready;
    co_return Turn(this, track);
}

void TrackTurns::release(Track track)
{
    const auto held = m_lines.find(track);
    if (held == m_lines.end())
        return;
    if (held->waiting.isEmpty()) {
        m_lines.erase(held);
        return;
    }
    // The turn passes straight to the next waiter: the track stays held.
    held->waiting.takeFirst()->finish();
}

} // namespace lirafon
