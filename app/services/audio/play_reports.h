// Play reports, the resume position and the last track. A report tells the service how long a
// track of its own was listened to, once it reaches 20 s, with the listener's play-history
// choice; files of this computer and offline copies are never reported. The position of the
// track is remembered every 5 s while it plays and at every report point, so that it can start
// there again after a restart. Memory writes are never waited for and never fail playback.
#pragma once

#include "audio_handler_settings.h"
#include "audio_player.h"
#include "queue_entry.h"

#include "core/utils/clock.h"

#include <QDateTime>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace lirafon {

class PlayerRepository;
struct Track;

class PlayReports {
public:
    // Reads the player when the reports need its position.
    using PlayerReader = std::function<PlayerReading()>;

    PlayReports(std::shared_ptr<Clock> clock, std::shared_ptr<PlayerRepository> repository,
                const AudioHandlerSettings& settings, PlayerReader player);

    // A track became current: its listening starts at nothing, from now when the player plays.
    // Only a `reportable` track (resolved through the service) is ever reported.
    void trackStarted(const Track& track, bool reportable);
    // Nothing is current any more: nothing is listened to, reported or remembered until the next
    // track starts.
    void trackCleared();
    // Every change of the player's playing flag.
    void playingChanged(bool playing);
    // Before a skip, on a pause, at a step to the next track and at the end of one: closes the
    // listening, remembers the position, and reports the track when it is due (once per start).
    void report();
    // At the end of a track, whose position is not worth resuming.
    void forgetPosition();

    // Where the entry starts: its remembered position, for the first track of this run that has
    // one while resuming is on.
    std::optional<std::chrono::milliseconds> resumePositionFor(const QueueEntry& entry);

    struct LastTrack {
        QueueEntry entry;
        qint64 durationSeconds = 0;
    };
    void rememberLastTrack(const LastTrack& last);
    // The remembered last track; none when it is absent, unreadable or has no title.
    std::optional<LastTrack> lastTrack() const;

private:
    struct Current {
        qint64 postId = 0;
        qint64 trackIndex = 0;
    };

    // The key of the current track's remembered position; none for files of this computer.
    std::optional<QString> resumeKey() const;
    void rememberPosition();

    std::shared_ptr<Clock> m_clock;
    std::shared_ptr<PlayerRepository> m_repository;
    const AudioHandlerSettings& m_settings;
    PlayerReader m_player;

    std::optional<Current> m_current;
    qint64 m_listenedMs = 0;
    std::optional<QDateTime> m_listeningSince;
    bool m_reported = false;
    bool m_resumedOnce = false;
    std::unique_ptr<ClockTimer> m_positionSaver;
};

} // namespace lirafon
