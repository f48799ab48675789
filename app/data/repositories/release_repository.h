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

private:
    explicit ReleaseRepository(std::shared_ptr<ApiClient> client);

    std::shared_ptr<ApiClient> m_client;
};

} // namespace lirafon
