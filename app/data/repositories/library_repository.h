// The signed-in user's library on the service: the lists it holds (own playlists, followed artists,
// favourite tracks and posts, the counts) and following many artists at once. Every request carries
// the session; failures reach the caller as ApiException, a reply of the wrong shape as
// JsonTypeError.
#pragma once

#include "data/models/artist.h"
#include "data/models/post_card.h"
#include "data/models/track_light.h"
#include "data/models/user_playlist.h"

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

private:
    explicit LibraryRepository(std::shared_ptr<ApiClient> client);

    template<class R>
    QCoro::Task<QList<R>> list(QString path);

    std::shared_ptr<ApiClient> m_client;
};

} // namespace lirafon
