#include "post_comment.h"

#include <QRegularExpression>

namespace lirafon {

LIRAFON_RECORD_FUNCTIONS(PostComment)

QString PostComment::text() const
{
    static const QRegularExpression lineBreak(QStringLiteral("<br\\s*/?>"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression nextParagraph(QStringLiteral("</p>\\s*<p>"),
                                                  QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression tag(QStringLiteral("<[^>]+>"));
    static const std::pair<const char*, const char*> entities[] = {
        {"&nbsp;", " "}, {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#039;", "'"},
    };
    QString result = content;
    result.replace(lineBreak, QStringLiteral("\n"));
    result.replace(nextParagraph, QStringLiteral("\n\n"));
    result.remove(tag);
    for (const auto& [entity, character] : entities)
        result.replace(QLatin1String(entity), QLatin1String(character));
    return result.trimmed();
}

} // namespace lirafon
