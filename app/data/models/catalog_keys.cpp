/*
 * Splits term keys into taxonomy and id, and packs arguments from QML into the values that serve
 * as holder keys.
 */
#include "catalog_keys.h"

namespace lirafon {

std::optional<TermKey> TermKey::parse(const QString& key)
{
    if (!key.contains(QLatin1Char(':')))
        return std::nullopt;
    return parseLeniently(key);
}

TermKey TermKey::parseLeniently(const QString& key)
{
    bool isNumber = false;
    // Takes only the text between the first and second colon: "genre:201:x" gives 201, while
    // "genre" gives an empty text and so id 0.
    const qint64 id = key.section(QLatin1Char(':'), 1, 1).toLongLong(&isNumber);
    return TermKey{key.section(QLatin1Char(':'), 0, 0), isNumber ? id : 0};
}

PostListQuery CatalogKeys::postList(const QVariant& orderby, const QStringList& terms, const QString& termKey,
                                    const QString& kind)
{
    PostListQuery query;
    // Left unset, orderby stays distinct from an empty text in both equality and hash.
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
