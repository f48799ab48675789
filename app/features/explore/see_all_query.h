// What the see-all page lists: the posts in the order its source names, narrowed to one category
// when one is chosen.
#pragma once

#include "data/models/catalog_keys.h"

#include <QHashFunctions>
#include <QString>

namespace lirafon {

struct SeeAllQuery {
    QString source;     // the list's source, from the page's link
    QString category;   // the chosen category's id as text; "" for all

    // The service's order for a source: "views", "comments", "rand", "oldest", else "date".
    static QString orderbyFor(const QString& source);
    QString orderby() const { return orderbyFor(source); }
    // The post list to show: by orderby, with the one term "category:<id>" when a category is
    // chosen.
    PostListQuery list() const;

    bool operator==(const SeeAllQuery&) const = default;
    friend size_t qHash(const SeeAllQuery& query, size_t seed = 0) { return qHashMulti(seed, query.source, query.category); }
};

} // namespace lirafon
