// What the system's media session shows of playback: the playback state with its controls, the
// queue of media items and the current item. The handler tells it what changed; it builds the
// records the session's clients read.
#pragma once

#include "audio_player.h"
#include "media_session.h"
#include "queue_entry.h"

#include <QList>
#include <QString>

#include <chrono>
#include <optional>

namespace lirafon {

class MediaSessionPublisher {
public:
    explicit MediaSessionPublisher(MediaSessionHandler& session) : m_session(session) {}

    // The controls, the player's state, the speed and the current queue index (-1 for none);
    // the repeat and shuffle modes stay as they are.
    void publishState(const PlayerReading& player, double speed, bool favourite, int queueIndex);
    void publishModes(RepeatMode repeat, ShuffleMode shuffle);
    void publishQueue(const QList<QueueEntry>& entries);
    // The current item, with the post's title as its album and the player's length of its source
    // when they are known.
    void publishItem(const QueueEntry& entry, const QString& album = {},
                     std::optional<std::chrono::milliseconds> length = std::nullopt);
    void clearItem();
    // The player's length of the source of the entry `playing`: the current item takes it when it
    // is that entry's and its length differs.
    void updateLength(std::optional<std::chrono::milliseconds> length, const QString& playing);

private:
    MediaSessionHandler& m_session;
};

} // namespace lirafon
