// The reels feeds: one controller per filter, made at its first read and kept for the rest of the
// run. Its build fetches the feed's first page, and runs again when the signed-in user changes
// (sign-in, sign-out, another user) or when the feed is invalidated.
#pragma once

#include "auth_controller.h"

#include "data/models/reels_feed.h"
#include "data/repositories/release_repository.h"

#include "core/network/api_client_provider.h"
#include "core/state/record_list_model.h"
#include "core/state/state.h"

#include <QAbstractItemModel>
#include <QCoro/QCoroTask>

#include <memory>

namespace lirafon {

inline const auto releaseRepositoryProvider = Provider<std::shared_ptr<ReleaseRepository>>(
    [](RefHandle ref) { return ReleaseRepository::create(ref->watch(apiClientProvider)); });

class ReelsFeedController : public AsyncNotifier<ReelsFeed> {
    Q_OBJECT
    // The feed's reels, row by row; a rebuild starts the rows over.
    Q_PROPERTY(QAbstractItemModel* items READ itemsModel CONSTANT)

public:
    QCoro::Task<ReelsFeed> build(RefHandle ref, ReelsFilter filter);

    QAbstractItemModel* itemsModel() { return &m_items; }

private:
    RecordListModel<Release> m_items;
};

inline const auto reelsFeedProvider = NotifierProvider<ReelsFeedController>::family<ReelsFilter>();

} // namespace lirafon
