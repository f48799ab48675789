// The signed-in user's library on the service: the lists it holds (own playlists, followed artists,
// favourite tracks and posts, the counts), following one artist or many at once, the favourite
// toggles of a track and of a post, and making playlists and adding tracks to them. Every request carries the session;
// failures reach the caller as ApiException, a reply of the wrong shape as JsonTypeError. A
// playlist id is the service's opaque text and goes into a path as one percent-encoded segment, so
// that an id holding "/" or "?" still names its own playlist.
#pragma once

#include "data/models/artist.h"
#include "data/models/post_card.h"
#include "data/models/track_light.h"
#include "data/models/user_playlist.h"

#include "core/utils/ordered_json.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <memory>

namespace lirafon {

class ApiClient;

class LibraryRepository : public std::enable_shared_from_this<LibraryRepository> {
public:
    static std::shared_ptr<LibraryRepository> create(std::shared_ptr<ApiClient> client);

    QCoro::Task<QList<UserPlaylist>> myPlaylists();
    QCoro::Task<QList<Artist>> followedArtists();
    QCoro::Task<QList<TrackLight>> favoriteTracks();
    QCoro::Task<QList<PostCard>> favoritePosts();
    QCoro::Task<LibrarySummary> summary();
    // Follows the artists (term ids, in this order) in one request and answers how many the
    // service added; an empty list sends nothing and answers 0.
    QCoro::Task<int> followMany(QList<qint64> ids);
    // The service flips the track's favourite state and answers the new one: true when it is now
    // a favourite.
    QCoro::Task<bool> toggleFavoriteTrack(qint64 postId, int trackIndex);
    // The same for a post (an album or a single): true when it is now a favourite.
    QCoro::Task<bool> toggleFavoritePost(qint64 postId);
    // The service flips whether the user follows the artist (its term id): true when the user now
    // follows it.
    QCoro::Task<bool> toggleFollow(qint64 termId);
    QCoro::Task<UserPlaylist> create(QString name, QString desc, bool isPublic);
    // Answers true when the track was added, false when it was already in the playlist.
    QCoro::Task<bool> addTrack(QString playlistId, qint64 postId, int trackIndex);

private:
    explicit LibraryRepository(std::shared_ptr<ApiClient> client);

    template<class R>
    QCoro::Task<QList<R>> list(QString path);
    // POSTs the body and answers whether the reply's `added` is JSON true.
    QCoro::Task<bool> postAnsweringAdded(QString path, OrderedJsonObject body);

    std::shared_ptr<ApiClient> m_client;
};

} // namespace lirafon
