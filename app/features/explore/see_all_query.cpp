/*
 * Turns a see-all page's source and category into the post query to run, mapping source aliases to
 * a known order.
 */
#include "see_all_query.h"

namespace lirafon {

QString SeeAllQuery::orderbyFor(const QString& source)
{
    if (source == u"views" || source == u"popular" || source == u"most_popular")
        return QStringLiteral("views");
    if (source == u"comments")
        return QStringLiteral("comments");
    if (source == u"rand" || source == u"random")
        return QStringLiteral("rand");
    if (source == u"oldest")
        return QStringLiteral("oldest");
    // Matching is exact and case-sensitive, so an empty or unknown source such as "Views" lands
    // here too.
    return QStringLiteral("date");
}

PostListQuery SeeAllQuery::list() const
{
    PostListQuery query;
    query.orderby = orderby();
    if (!category.isEmpty())
        query.terms = QStringList{QStringLiteral("category:") + category};
    return query;
}

} // namespace lirafon
