// The state of one comment list: the comments loaded so far (the pages in the service's order,
// comments added here in front) and where the paging stands.
#pragma once

#include "paged.h"
#include "post_comment.h"

#include <QList>
#include <QObject>

#include <optional>

namespace lirafon {

struct CommentsState {
    Q_GADGET
    Q_PROPERTY(qint64 page MEMBER page)
    Q_PROPERTY(qint64 totalPages MEMBER totalPages)
    Q_PROPERTY(qint64 total MEMBER total)
    Q_PROPERTY(bool loadingMore MEMBER loadingMore)
    Q_PROPERTY(int count READ count)
    Q_PROPERTY(bool hasMore READ hasMore)

public:
    QList<PostComment> items;
    qint64 page = 1;
    qint64 totalPages = 1;
    qint64 total = 0;           // raised by one for each approved comment added here
    bool loadingMore = false;   // a next page is being fetched

    static CommentsState firstPage(const Paged<PostComment>& page)
    {
        return CommentsState{page.items, page.page, page.totalPages, page.total, false};
    }

    // The same page counters; `items` and `total` when given; `loadingMore` as given, false when
    // not given.
    CommentsState copyWith(std::optional<QList<PostComment>> nextItems = std::nullopt,
                           std::optional<bool> loading = std::nullopt, std::optional<qint64> nextTotal = std::nullopt) const
    {
        return CommentsState{nextItems.value_or(items), page, totalPages, nextTotal.value_or(total), loading.value_or(false)};
    }

    int count() const { return int(items.size()); }
    bool hasMore() const { return page < totalPages; }
    bool operator==(const CommentsState&) const = default;
};

} // namespace lirafon
