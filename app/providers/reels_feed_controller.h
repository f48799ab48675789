// The reels feeds: one controller per filter, made at its first read and kept for the rest of the
// run. Its build fetches the feed's first page, and runs again when the signed-in user changes
// (sign-in, sign-out, another user) or when the feed is invalidated. Next pages merge into the
// feed as it stands when they arrive; one that arrives after a rebuild is dropped.
//
// Likes show at once and are settled by the service's answer. Quick taps on one reel each send a
// toggle; only the answer to the latest tap applies, so the reel ends as the service last said,
// whatever order the answers come in.
#pragma once

#include "auth_controller.h"
#include "paged_list_controller.h"

#include "data/models/reels_feed.h"
#include "data/repositories/release_repository.h"

#include "core/network/api_client_provider.h"
#include "core/state/state.h"

#include <QAbstractItemModel>
#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>
#include <QHash>

#include <memory>
#include <optional>

namespace lirafon {

inline const auto releaseRepositoryProvider = Provider<std::shared_ptr<ReleaseRepository>>(
    [](RefHandle ref) { return ReleaseRepository::create(ref->watch(apiClientProvider)); });

class ReelsFeedController : public PagedListController<ReelsFeed, Release> {
    Q_OBJECT
    // The feed's reels, row by row: a merged page inserts rows, a rebuild starts them over.
    Q_PROPERTY(QAbstractItemModel* items READ itemsModel CONSTANT)

public:
    // A like's count never leaves 0 .. 2^30 while it waits for the service.
    static constexpr qint64 kMostLikes = qint64(1) << 30;

    QCoro::Task<ReelsFeed> build(RefHandle ref, ReelsFilter filter);

    // Never fails: a failed page is asked for again by the next call.
    Q_INVOKABLE QCoro::QmlTask loadMore() { return loadNextPage(); }
    // Completes after the service's answer; a refused like rolls the reel back and rethrows.
    QCoro::Task<> toggleLike(qint64 id);
    // Sent in the background; its outcome is ignored.
    void reportView(qint64 id);
    void setCommentCount(qint64 id, qint64 count);

    // The page counter: the last page merged, 1 after every build.
    qint64 lastPage() const { return m_page; }

protected:
    QCoro::Task<Paged<Release>> fetchPage(RefHandle build, qint64 page) override;
    std::optional<qint64> nextPageOf(const ReelsFeed& state) const override;
    bool isLoadingMore(const ReelsFeed& state) const override { return state.loadingMore; }
    void markLoadingMore(const RefHandle&) override { show(state().value().copyWith(std::nullopt, true)); }
    ReelsFeed withoutLoadingMore(ReelsFeed state) const override { return state.copyWith(std::nullopt, false); }
    ReelsFeed appended(ReelsFeed state, const Paged<Release>& next) const override;

private:
    // The taps on one reel whose latest answer has not come yet.
    struct LikeBurst {
        quint64 latestTap = 0;
        bool isLiked = false; // before the first tap, then as the service last answered
        qint64 likes = 0;
    };

    void replaceAt(const ReelsFeed& feed, qsizetype index, const Release& reel);
    void syncLikedFeed(qint64 id, bool isLiked);

    ReelsFilter m_filter;
    mutable qint64 m_page = 1;
    quint64 m_taps = 0;
    QHash<qint64, LikeBurst> m_likeBursts;
};

inline const auto reelsFeedProvider = NotifierProvider<ReelsFeedController>::family<ReelsFilter>();

} // namespace lirafon
