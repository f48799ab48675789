/*
 * Reduces HTML to text by pattern replacement, without a parser. Block structure is first
 * rewritten as newlines, because htmlToText then drops the remaining tags and the structure with
 * them.
 */
#include "legal_html.h"

#include <QRegularExpression>

#include <array>
#include <utility>

namespace lirafon {

QString htmlToText(const QString& html)
{
    static const QRegularExpression tag(QStringLiteral("<[^>]+>"));
    // In this order: "&amp;" last.
    static const std::array<std::pair<QString, QString>, 10> references{{
        {QStringLiteral("&nbsp;"), QStringLiteral(" ")},
        {QStringLiteral("&zwnj;"), QString(QChar(0x200C))},
        {QStringLiteral("&#8220;"), QString(QChar(0x201C))},
        {QStringLiteral("&#8221;"), QString(QChar(0x201D))},
        {QStringLiteral("&#8211;"), QString(QChar(0x2013))},
        {QStringLiteral("&quot;"), QStringLiteral("\"")},
        {QStringLiteral("&#039;"), QStringLiteral("'")},
        {QStringLiteral("&lt;"), QStringLiteral("<")},
        {QStringLiteral("&gt;"), QStringLiteral(">")},
        {QStringLiteral("&amp;"), QStringLiteral("&")},
    }};
    QString text = html;
    // Tags go before references are decoded. In the other order, an escaped "&lt;b&gt;" would turn
    // into a tag and vanish instead of staying readable.
    text.remove(tag);
    for (const auto& [reference, character] : references)
        text.replace(reference, character);
    return text.trimmed();
}

QStringList htmlToParagraphs(const QString& html)
{
    static const QRegularExpression lineBreak(QStringLiteral("<br\\s*/?>"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression listItem(QStringLiteral("<li[^>]*>"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression blockEnd(QStringLiteral("</(p|h[1-6]|li|ul|ol|div|blockquote)>"),
                                             QRegularExpression::CaseInsensitiveOption);
    // Matches a whole run of blank lines at once, while a single newline stays inside its
    // paragraph. Two line-break tags in a row therefore start a new paragraph.
    static const QRegularExpression gap(QStringLiteral("\\n\\s*\\n"));
    QString text = html;
    text.replace(lineBreak, QStringLiteral("\n"));
    text.replace(listItem, QStringLiteral("\n\n\u2022 "));
    text.replace(blockEnd, QStringLiteral("\n\n"));
    QStringList paragraphs;
    // A paragraph "A" followed by a list with the single item "B" arrives as "A", four newlines
    // and "• B", and is split into two pieces.
    for (const QString& piece : htmlToText(text).split(gap)) {
        const QString paragraph = piece.trimmed();
        if (!paragraph.isEmpty())
            paragraphs.append(paragraph);
    }
    return paragraphs;
}

} // namespace lirafon
