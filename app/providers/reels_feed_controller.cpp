/*
 * Loads a filtered feed of reels page by page and keeps the likes and comment counts in its rows
 * current. The service tells only whether more reels follow, so the controller counts the pages in
 * m_page. A tap on like changes the row at once; m_likeBursts gathers the taps of a reel whose
 * answers are still awaited, and the latest tap's answer settles the row. After that,
 * syncLikedFeed brings the feed of liked reels into line.
 */
#include "reels_feed_controller.h"

#include "core/utils/uncaught_errors.h"

#include <algorithm>

namespace lirafon {

namespace {

QCoro::Task<> reportViewQuietly(std::shared_ptr<ReleaseRepository> repository, qint64 id)
{
    try {
        co_await repository->reportView(id);
    } catch (...) {
        // A view that did not count is not worth telling anyone about.
    }
}

qsizetype indexOfReel(const ReelsFeed& feed, qint64 id)
{
    const auto found = std::find_if(feed.items.cbegin(), feed.items.cend(), [id](const Release& reel) { return reel.id == id; });
    return found == feed.items.cend() ? -1 : found - feed.items.cbegin();
}

Release withLike(Release reel, bool isLiked, qint64 likes)
{
    reel.isLiked = isLiked;
    reel.likes = likes;
    return reel;
}

} // namespace

QCoro::Task<ReelsFeed> ReelsFeedController::build(RefHandle ref, ReelsFilter filter)
{
    ref->watch(authProvider.select(&AuthState::userId));
    m_filter = filter;
    m_page = 1;
    m_likeBursts.clear();
    const auto repository = ref->watch(releaseRepositoryProvider);
    const ReelsPage first = co_await repository->feed(1, filter.artistId, filter.liked);
    co_return shownFirst(ref, ReelsFeed{first.reels, first.hasMore, false});
}

QCoro::Task<Paged<Release>> ReelsFeedController::fetchPage(RefHandle build, qint64 page)
{
    const ReelsFilter filter = m_filter;
    const ReelsPage next = co_await build->read(releaseRepositoryProvider)->feed(page, filter.artistId, filter.liked);
    // A last page is made up from hasMore for next.hasMore() to read: page 3 with more to come
    // gives 4, page 3 as the end gives 3.
    co_return Paged<Release>{next.reels, page, next.hasMore ? page + 1 : page};
}

std::optional<qint64> ReelsFeedController::nextPageOf(const ReelsFeed& state) const
{
    return state.hasMore ? std::optional(m_page + 1) : std::nullopt;
}

ReelsFeed ReelsFeedController::appended(ReelsFeed state, const Paged<Release>& next) const
{
    // Moved only once the page is appended, so a failed page is asked for by the same number
    // again.
    m_page = next.page;
    return ReelsFeed{state.items + next.items, next.hasMore(), false};
}

QCoro::Task<> ReelsFeedController::toggleLike(qint64 id)
{
    const auto self = keepAlive();
    const RefHandle build = ref();
    const AsyncValue<ReelsFeed> before = state();
    const ReelsFeed* shown = before.valueOrNull();
    const qsizetype index = shown ? indexOfReel(*shown, id) : -1;
    if (index < 0)
        co_return;
    const Release reel = shown->items.at(index);
    const quint64 tap = ++m_taps;
    const auto burst = m_likeBursts.find(id);
    // Only the first tap stores what to go back to, as a later one already sees the changed row.
    // With 10 likes and no like of the user, two taps show 11, then 10; the first answer is only
    // stored, the second settles the row.
    if (burst == m_likeBursts.end())
        m_likeBursts.insert(id, LikeBurst{tap, reel.isLiked, reel.likes});
    else
        burst->latestTap = tap;
    // A liked reel reported with 0 likes stays at 0 when unliked.
    const qint64 likes = std::clamp(reel.likes + (reel.isLiked ? -1 : 1), qint64(0), kMostLikes);
    replaceAt(*shown, index, withLike(reel, !reel.isLiked, likes));

    std::optional<ReelLike> answer;
    std::exception_ptr failure;
    try {
        answer = co_await build->read(releaseRepositoryProvider)->toggleLike(id);
    } catch (...) {
        failure = std::current_exception();
    }
    // A rebuild has read the likes afresh: nothing of this tap applies any more.
    if (!build->mounted())
        co_return;
    // Looked up anew because the entries may have changed during the wait; there may be none if a
    // later tap was answered first.
    const auto open = m_likeBursts.find(id);
    if (open == m_likeBursts.end())
        co_return;
    // A failed tap leaves the last good answer in place, or the values from before the first tap.
    if (answer) {
        open->isLiked = answer->isLiked;
        open->likes = answer->likes;
    }
    // A later tap of the same reel is still on its way; its answer settles the reel.
    if (open->latestTap != tap)
        co_return;
    const LikeBurst settled = *open;
    m_likeBursts.erase(open);
    const AsyncValue<ReelsFeed> current = state();
    const ReelsFeed* standing = current.valueOrNull();
    if (!standing)
        co_return;
    const qsizetype now = indexOfReel(*standing, id);
    // Only the like fields are replaced, so a comment count set meanwhile stays.
    if (now >= 0)
        replaceAt(*standing, now, withLike(standing->items.at(now), settled.isLiked, settled.likes));
    if (failure)
        std::rethrow_exception(failure);
    syncLikedFeed(id, settled.isLiked);
}

void ReelsFeedController::reportView(qint64 id)
{
    lirafon::detach(reportViewQuietly(ref()->read(releaseRepositoryProvider), id));
}

void ReelsFeedController::setCommentCount(qint64 id, qint64 count)
{
    const AsyncValue<ReelsFeed> current = state();
    const ReelsFeed* shown = current.valueOrNull();
    const qsizetype index = shown ? indexOfReel(*shown, id) : -1;
    if (index < 0 || shown->items.at(index).commentCount == count)
        return;
    Release reel = shown->items.at(index);
    reel.commentCount = count;
    replaceAt(*shown, index, reel);
}

void ReelsFeedController::replaceAt(const ReelsFeed& feed, qsizetype index, const Release& reel)
{
    QList<Release> items = feed.items;
    items[index] = reel;
    show(feed.copyWith(items));
}

void ReelsFeedController::syncLikedFeed(qint64 id, bool isLiked)
{
    if (!m_filter.liked) {
        ref()->invalidate(reelsFeedProvider(ReelsFilter::likedReels()));
        return;
    }
    const AsyncValue<ReelsFeed> current = state();
    const ReelsFeed* shown = current.valueOrNull();
    // A like needs no change here, as the reel is already listed; only an unliked one is taken
    // out.
    if (isLiked || !shown)
        return;
    QList<Release> kept = shown->items;
    kept.removeIf([id](const Release& reel) { return reel.id == id; });
    if (kept.size() != shown->items.size())
        show(shown->copyWith(kept));
}

} // namespace lirafon
