// The reels on the service: the feeds of all reels, of one artist's reels and of the signed-in
// user's liked reels. Every request carries the session when there is one; failures reach the
// caller as ApiException, a reply of the wrong shape as JsonTypeError.
#pragma once

#include "data/models/release.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <memory>
#include <optional>

namespace lirafon {

class ApiClient;

// The service's answer to a like: the user's like of the reel and the reel's count after it.
struct ReelLike {
    bool isLiked = false;
    qint64 likes = 0;
};

// One page of a feed, and whether the service has pages after it.
struct ReelsPage {
    QList<Release> reels;
    bool hasMore = false;
};

class ReleaseRepository : public std::enable_shared_from_this<ReleaseRepository> {
public:
    static constexpr qint64 kReelsPerPage = 20;

    static std::shared_ptr<ReleaseRepository> create(std::shared_ptr<ApiClient> client);

    // Page `page` of all reels, of one artist's (`artistId`) or of the liked ones.
    QCoro::Task<ReelsPage> feed(qint64 page, std::optional<qint64> artistId, bool liked);
    // Counts one view of the reel; completes once the service has answered.
    QCoro::Task<> reportView(qint64 id);
    // The service flips the user's like of the reel: the request names no wanted state.
    QCoro::Task<ReelLike> toggleLike(qint64 id);

private:
    explicit ReleaseRepository(std::shared_ptr<ApiClient> client);

    std::shared_ptr<ApiClient> m_client;
};

} // namespace lirafon
