/*
 * Serves pages of reels and sends views and likes to the service. Each coroutine holds a shared
 * pointer to the repository while it waits, so an instance must come from create, which sets up
 * that ownership.
 */
#include "release_repository.h"

#include "paged_reply.h"

#include "core/network/api_client.h"
#include "core/network/rest_request.h"
#include "core/utils/json_reader.h"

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
    // The filter is sent as 1 when wanted and left out otherwise, never as 0.
    if (liked)
        query.add("liked", qint64(1));
    const ApiResponse reply = co_await m_client->get(QStringLiteral("/releases"), query.toUrlQuery());
    const Paged<Release> reels = pagedFrom<Release>(reply);
    // Page 2 of 3 has more, page 3 of 3 has not. Without total_pages in the reply the number of
    // pages is 1, so page 1 ends the feed.
    co_return ReelsPage{reels.items, page < reels.totalPages};
}

QCoro::Task<> ReleaseRepository::reportView(qint64 id)
{
    const auto self = shared_from_this();
    co_await m_client->post(QStringLiteral("/releases") + pathSegment(id) + QStringLiteral("/view"));
}

QCoro::Task<ReelLike> ReleaseRepository::toggleLike(qint64 id)
{
    const auto self = shared_from_this();
    const ApiResponse reply = co_await m_client->post(QStringLiteral("/releases") + pathSegment(id) + QStringLiteral("/like"));
    const QJsonObject data = reply.asMap();
    // Anything but JSON true is not a like; a count of the wrong type fails the read.
    co_return ReelLike{data.value(QStringLiteral("is_liked")) == QJsonValue(true), JsonReader(data).integer("likes")};
}

} // namespace lirafon
