#include "reels_feed_controller.h"

namespace lirafon {

QCoro::Task<ReelsFeed> ReelsFeedController::build(RefHandle ref, ReelsFilter filter)
{
    ref->watch(authProvider.select(&AuthState::userId));
    const auto repository = ref->watch(releaseRepositoryProvider);
    const ReelsPage first = co_await repository->feed(1, filter.artistId, filter.liked);
    if (ref->mounted())
        m_items.resetRecords(first.reels);
    co_return ReelsFeed{first.reels, first.hasMore, false};
}

} // namespace lirafon
