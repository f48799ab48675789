// A paged list of posts by its PostListQuery: a plain list by order and terms, or a term's posts of
// one kind. It starts with page 1 and follows nothing, so only an invalidation starts it over.
#pragma once

#include "catalog_providers.h"
#include "paged_list_controller.h"

#include "data/models/catalog_keys.h"
#include "data/models/post_card.h"

#include <QAbstractItemModel>
#include <QCoro/QCoroQmlTask>

#include <memory>

namespace lirafon {

class PostListController : public PagedListController<Paged<PostCard>, PostCard> {
    Q_OBJECT
    // The posts loaded so far, row by row.
    Q_PROPERTY(QAbstractItemModel* items READ itemsModel CONSTANT)

public:
    QCoro::Task<Paged<PostCard>> build(RefHandle ref, PostListQuery query);
    Q_INVOKABLE QCoro::QmlTask loadMore() { return loadNextPage(); }

protected:
    QCoro::Task<Paged<PostCard>> fetchPage(RefHandle build, qint64 page) override;
    std::optional<qint64> nextPageOf(const Paged<PostCard>& state) const override { return nextPageAfter(state); }
    // The guard lives beside the state: it belongs to the build that set it.
    bool isLoadingMore(const Paged<PostCard>&) const override;
    void markLoadingMore(const RefHandle& build) override { m_loadingFor = build; }
    Paged<PostCard> withoutLoadingMore(Paged<PostCard> state) const override;
    Paged<PostCard> appended(Paged<PostCard> state, const Paged<PostCard>& next) const override;

private:
    PostListQuery m_query;
    mutable std::weak_ptr<Ref> m_loadingFor;
};

inline const auto postListProvider = NotifierProvider<PostListController>::family<PostListQuery>();

} // namespace lirafon
