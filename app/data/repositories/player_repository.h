// The service's side of playback: a track about to play, more tracks for a short queue, the play
// reports and the listener's play history.
#pragma once

#include "data/models/playable_track.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <memory>

namespace lirafon {

class ApiClient;

class PlayerRepository {
public:
    explicit PlayerRepository(std::shared_ptr<ApiClient> client);

    // GET /player/track/<post id>/<track index>, signed in when a session exists. Fails with
    // ApiException, or with JsonTypeError for a reply without a track object.
    QCoro::Task<PlayableTrack> track(qint64 postId, qint64 trackIndex) const;
    // GET /player/queue/more: up to 20 tracks to follow the post `afterPostId`, none of the posts
    // in `exclude`.
    QCoro::Task<QList<TrackLight>> queueMore(qint64 afterPostId, QList<qint64> exclude) const;
    // POST /player/scrobble: how long a track was listened to, and whether it goes into the play
    // history. Never fails: a report that does not arrive is not sent again.
    QCoro::Task<> scrobble(bool history, qint64 msPlayed, qint64 postId, qint64 trackIndex) const;
    // GET /player/history: the listener's last 30 tracks.
    QCoro::Task<QList<TrackLight>> history() const;
    // DELETE /player/history; fails with ApiException.
    QCoro::Task<> clearHistory() const;

private:
    std::shared_ptr<ApiClient> m_client;
};

} // namespace lirafon
