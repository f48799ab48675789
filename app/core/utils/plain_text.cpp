#include "plain_text.h"

#include <QRegularExpression>

#include <functional>

namespace lirafon {

namespace {

// The white space of the service's own text rules: ASCII white space, the no-break and other
// Unicode spaces, the line and paragraph separators and the byte-order mark. The zero-width
// non-joiner of Persian words is not white space.
constexpr char kWhiteSpace[] =
    "[\\t\\n\\x{0B}\\f\\r \\x{85}\\x{A0}\\x{1680}\\x{2000}-\\x{200A}\\x{2028}\\x{2029}\\x{202F}\\x{205F}\\x{3000}\\x{FEFF}]";

// A numeric character reference that names no character (a surrogate, zero, past U+10FFFF or too
// long to read) becomes the replacement character, as browsers show it.
QString characterOf(const QString& digits, int base)
{
    bool ok = false;
    const qulonglong code = digits.toULongLong(&ok, base);
    const bool valid = ok && code > 0 && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
    const char32_t character = valid ? char32_t(code) : U'\uFFFD';
    return QString::fromUcs4(&character, 1);
}

QString replaceEach(const QString& text, const QRegularExpression& pattern,
                    const std::function<QString(const QRegularExpressionMatch&)>& replacement)
{
    QString result;
    qsizetype copied = 0;
    auto matches = pattern.globalMatch(text);
    while (matches.hasNext()) {
        const auto match = matches.next();
        result += QStringView(text).mid(copied, match.capturedStart() - copied);
        result += replacement(match);
        copied = match.capturedEnd();
    }
    result += QStringView(text).mid(copied);
    return result;
}

} // namespace

QString plainText(const QString& html)
{
    if (html.isEmpty())
        return QString();
    static const QRegularExpression blockEnd(
        QStringLiteral("<br%1*/?>|</p>|</div>").arg(QString::fromLatin1(kWhiteSpace)),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    static const QRegularExpression hexReference(QStringLiteral("&#x([0-9a-fA-F]+);"));
    static const QRegularExpression decimalReference(QStringLiteral("&#([0-9]+);"));
    static const QRegularExpression spaceRun(QString::fromLatin1(kWhiteSpace) + QLatin1Char('+'));

    QString text = html;
    text.replace(blockEnd, QStringLiteral(" "));
    text.remove(tag);
    text.replace(QLatin1String("&nbsp;"), QLatin1String(" "))
        .replace(QLatin1String("&amp;"), QLatin1String("&"))
        .replace(QLatin1String("&quot;"), QLatin1String("\""))
        .replace(QLatin1String("&#039;"), QLatin1String("'"))
        .replace(QLatin1String("&lt;"), QLatin1String("<"))
        .replace(QLatin1String("&gt;"), QLatin1String(">"));
    text = replaceEach(text, hexReference, [](const auto& match) { return characterOf(match.captured(1), 16); });
    text = replaceEach(text, decimalReference, [](const auto& match) { return characterOf(match.captured(1), 10); });
    // Every run of white space is now one space, so trimming removes at most one at each end.
    text.replace(spaceRun, QStringLiteral(" "));
    if (text.startsWith(QLatin1Char(' ')))
        text.remove(0, 1);
    if (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

QString plainTextKeepingLines(const QString& html)
{
    static const QRegularExpression lineBreak(QStringLiteral("<br\\s*/?>"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression nextParagraph(QStringLiteral("</p>\\s*<p>"),
                                                  QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression tag(QStringLiteral("<[^>]+>"));
    static const std::pair<const char*, const char*> entities[] = {
        {"&nbsp;", " "}, {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#039;", "'"},
    };
    QString result = html;
    result.replace(lineBreak, QStringLiteral("\n"));
    result.replace(nextParagraph, QStringLiteral("\n\n"));
    result.remove(tag);
    for (const auto& [entity, character] : entities)
        result.replace(QLatin1String(entity), QLatin1String(character));
    return result.trimmed();
}

} // namespace lirafon
