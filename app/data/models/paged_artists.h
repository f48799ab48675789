// The state of a paged list of artists: every artist loaded so far and where the paging stands.
#pragma once

#include "artist.h"
#include "paged.h"

#include <QList>
#include <QObject>

namespace lirafon {

struct PagedArtists {
    Q_GADGET
    Q_PROPERTY(qint64 page MEMBER page)
    Q_PROPERTY(qint64 totalPages MEMBER totalPages)
    Q_PROPERTY(qint64 total MEMBER total)
    Q_PROPERTY(bool loadingMore MEMBER loadingMore)
    Q_PROPERTY(int count READ count)
    Q_PROPERTY(bool hasMore READ hasMore)

public:
    QList<Artist> items;   // in the service's order
    qint64 page = 1;       // the last page loaded
    qint64 totalPages = 1;
    qint64 total = 0;
    bool loadingMore = false;   // a next page is being fetched

    static PagedArtists firstPage(const Paged<Artist>& page)
    {
        return PagedArtists{page.items, page.page, page.totalPages, page.total, false};
    }

    // The same lists and counters with the flag replaced.
    PagedArtists copyWith(bool loading) const
    {
        PagedArtists next = *this;
        next.loadingMore = loading;
        return next;
    }

    int count() const { return int(items.size()); }
    bool hasMore() const { return page < totalPages; }
    bool operator==(const PagedArtists&) const = default;
};

} // namespace lirafon
