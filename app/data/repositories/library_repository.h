// The signed-in user's library on the service: the lists it holds (own playlists, followed artists,
// favourite tracks and posts, the counts), following one artist or many at once, the favourite
// toggles of a track and of a post, the user's own playlists (made, changed, deleted, read with
// their tracks, tracks added, removed and reordered) and the public page of any user. Every request
// carries the session; failures reach the caller as ApiException, a reply of the wrong shape as
// JsonTypeError. A playlist id is the service's opaque text of [A-Za-z0-9_-]: any other id fails
// with InvalidPathName before a request is sent.
#pragma once

#include "data/models/artist.h"
#include "data/models/post_card.h"
#include "data/models/public_user.h"
#include "data/models/track_light.h"
#include "data/models/user_playlist.h"

#include "core/utils/ordered_json.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QStringList>

#include <optional>
#include <utility>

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
    // Sends only what is given, in the order name, desc, visibility.
    QCoro::Task<UserPlaylist> update(QString id, std::optional<bool> isPublic = std::nullopt,
                                     std::optional<QString> name = std::nullopt, std::optional<QString> desc = std::nullopt);
    QCoro::Task<> deletePlaylist(QString id);
    // The playlist and its tracks, in its order.
    QCoro::Task<std::pair<UserPlaylist, QList<TrackLight>>> playlist(QString id);
    // Answers true when the track was added, false when it was already in the playlist.
    QCoro::Task<bool> addTrack(QString playlistId, qint64 postId, int trackIndex);
    QCoro::Task<> removeTrack(QString playlistId, qint64 postId, int trackIndex);
    // The whole new order, each track as "<post id>:<track index>".
    QCoro::Task<> reorder(QString playlistId, QStringList items);
    QCoro::Task<PublicProfile> publicUser(qint64 id);

private:
    explicit LibraryRepository(std::shared_ptr<ApiClient> client);

    template<class R>
    QCoro::Task<QList<R>> list(QString path);
    // POSTs the body and answers whether the reply's `added` is JSON true.
    QCoro::Task<bool> postAnsweringAdded(QString path, OrderedJsonObject body);

    std::shared_ptr<ApiClient> m_client;
};

} // namespace lirafon
