#include "release_repository.h"

#include "paged_reply.h"

#include "core/network/api_client.h"
#include "core/network/rest_request.h"

namespace lirafon {

std::shared_ptr<ReleaseRepository> ReleaseRepository::create(std::shared_ptr<ApiClient> client)
{
    return std::shared_ptr<ReleaseRepository>(new ReleaseRepository(std::move(client)));
}

ReleaseRepository::ReleaseRepository(std::shared_ptr<ApiClient> client)
    : m_client(std::move(client))
{
}

QCoro::Task<ReelsPage> ReleaseRepository::feed(qint64 page, std::optional<qint64> artistId, bool liked)
{
    const auto self = shared_from_this();
    RestQuery query;
    query.add("page", page).add("per_page", kReelsPerPage).addIfPresent("artist", artistId);
    if (liked)
        query.add("liked", qint64(1));
    const ApiResponse reply = co_await m_client->get(QStringLiteral("/releases"), query.toUrlQuery());
    const Paged<Release> reels = pagedFrom<Release>(reply);
    co_return ReelsPage{reels.items, page < reels.totalPages};
}

} // namespace lirafon
