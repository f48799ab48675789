#include "catalog_keys.h"

namespace lirafon {

PostListQuery CatalogKeys::postList(const QVariant& orderby, const QStringList& terms, const QString& termKey,
                                    const QString& kind)
{
    PostListQuery query;
    if (orderby.isValid() && !orderby.isNull())
        query.orderby = orderby.toString();
    query.terms = terms;
    query.termKey = termKey;
    query.kind = kind;
    return query;
}

CommentsTarget CatalogKeys::comments(qint64 id, const QString& kind)
{
    return CommentsTarget{id, kind};
}

SearchQuery CatalogKeys::search(const QString& q, const QString& type)
{
    return SearchQuery{q, type};
}

} // namespace lirafon
