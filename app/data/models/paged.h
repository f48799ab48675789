// One page of a paged list, read from a reply's data.items and meta; merged pages make the list
// shown so far.
#pragma once

#include <QList>
#include <QObject>
#include <QtQmlIntegration/qqmlintegration.h>

namespace lirafon {

// What QML sees of a paged list: its counters (the items reach QML as a list model).
struct PageInfo {
    Q_GADGET
    QML_VALUE_TYPE(pageInfo)
    Q_PROPERTY(qint64 page MEMBER page)
    Q_PROPERTY(qint64 totalPages MEMBER totalPages)
    Q_PROPERTY(qint64 total MEMBER total)
    Q_PROPERTY(int count MEMBER count)
    Q_PROPERTY(bool loadingMore MEMBER loadingMore)
    Q_PROPERTY(bool isEmpty READ isEmpty)
    Q_PROPERTY(bool hasMore READ hasMore)

public:
    qint64 page = 1;
    qint64 totalPages = 1;
    qint64 total = 0;
    int count = 0;              // items
    bool loadingMore = false;   // a next page is being fetched

    bool isEmpty() const { return count == 0; }
    bool hasMore() const { return page < totalPages; }
    bool operator==(const PageInfo&) const = default;
};

template<class T>
struct Paged {
    QList<T> items;
    qint64 page = 1;         // the last page loaded
    qint64 totalPages = 1;
    qint64 total = 0;        // items available

    bool isEmpty() const { return items.isEmpty(); }
    bool hasMore() const { return page < totalPages; }
    // These items followed by the next page's, with the next page's counters.
    Paged merge(const Paged& next) const { return Paged{items + next.items, next.page, next.totalPages, next.total}; }
    PageInfo qmlValue() const { return PageInfo{page, totalPages, total, int(items.size())}; }

    bool operator==(const Paged&) const = default;
};

} // namespace lirafon
