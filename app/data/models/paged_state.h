// A paged list as a screen holds it while it loads more: every item loaded so far (the pages in the
// service's order, items added here where the caller puts them), where the paging stands, and
// whether a next page is being fetched.
#pragma once

#include "paged.h"

#include <QList>

#include <optional>

namespace lirafon {

template<class T>
struct PagedState {
    QList<T> items;
    qint64 page = 1;            // the last page loaded
    qint64 totalPages = 1;
    qint64 total = 0;           // items available, with those added here
    bool loadingMore = false;   // a next page is being fetched

    static PagedState firstPage(const Paged<T>& first)
    {
        return PagedState{first.items, first.page, first.totalPages, first.total, false};
    }

    // The same page counters; `items` and `total` when given; `loadingMore` as given, false when
    // not given.
    PagedState copyWith(std::optional<QList<T>> nextItems = std::nullopt, std::optional<bool> loading = std::nullopt,
                        std::optional<qint64> nextTotal = std::nullopt) const
    {
        return PagedState{nextItems.value_or(items), page, totalPages, nextTotal.value_or(total), loading.value_or(false)};
    }

    // These items followed by the next page's, with the next page's counters, no longer loading.
    PagedState appended(const Paged<T>& next) const
    {
        return PagedState{items + next.items, next.page, next.totalPages, next.total, false};
    }

    int count() const { return int(items.size()); }
    bool hasMore() const { return page < totalPages; }
    PageInfo qmlValue() const { return PageInfo{page, totalPages, total, count(), loadingMore}; }

    bool operator==(const PagedState&) const = default;
};

} // namespace lirafon
