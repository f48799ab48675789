// One piece of work at a time per track, on the UI thread: a request that writes a track's row
// and hands its task over, and the taking in of that track's finished file, each wait for the
// other to end before they read the row, so that neither acts on a row the other is changing.
// Tracks do not wait for each other.
#pragma once

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QPromise>

#include <memory>
#include <utility>

namespace lirafon {

class TrackTurns {
public:
    using Track = std::pair<qint64, qint64>;

    // The track's turn, held until this goes; the next waiter of the track then takes it.
    class Turn {
    public:
        Turn(TrackTurns* owner, Track track) : m_owner(owner), m_track(track) {}
        Turn(Turn&& other) noexcept : m_owner(std::exchange(other.m_owner, nullptr)), m_track(other.m_track) {}
        Turn(const Turn&) = delete;
        Turn& operator=(const Turn&) = delete;
        Turn& operator=(Turn&&) = delete;
        ~Turn()
        {
            if (m_owner)
                m_owner->release(m_track);
        }

    private:
        TrackTurns* m_owner;
        Track m_track;
    };

    // Waits until the turns taken earlier for the track have ended. The owner of this object must
    // outlive every turn and every wait.
    QCoro::Task<Turn> take(Track track);

private:
    struct Line {
        QList<std::shared_ptr<QPromise<void>>> waiting;  // in the order they asked
    };
    void release(Track track);

    // A track is here while its turn is held.
    QHash<Track, Line> m_lines;
};

} // namespace lirafon
