/*
 * Splits a location's text into a still encoded path and decoded query pairs, and puts the two
 * together again. Separators are looked for before anything is decoded, so an encoded "/", "&" or
 * "=" stays part of its value. Ids pass one digit check before they become numbers.
 */
#include "location.h"

#include <QUrl>

namespace lirafon {

namespace {

// The longest id that always fits the service's 64-bit ids.
constexpr int kMaxIdDigits = 18;

QString decodeQueryPart(QString text)
{
    // The plus goes first: "a+b%2Bc" becomes "a b+c", whereas decoding first would turn the real
    // plus into a space as well.
    text.replace(u'+', u' ');
    return QUrl::fromPercentEncoding(text.toUtf8());
}

QString encodeComponent(const QString& text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

} // namespace

Location Location::parse(const QString& text)
{
    QString rest = text.section(u'#', 0, 0);
    const qsizetype questionMark = rest.indexOf(u'?');
    const QString query = questionMark < 0 ? QString() : rest.mid(questionMark + 1);
    Location location;
    location.path = questionMark < 0 ? rest : rest.left(questionMark);
    if (location.path.size() > 1 && location.path.endsWith(u'/'))
        location.path.chop(1);
    for (const QString& pair : query.split(u'&', Qt::SkipEmptyParts)) {
        // Only the first "=" splits, so "a=b=c" gives "b=c" for "a", and a bare "a" gets an empty
        // value.
        const qsizetype equals = pair.indexOf(u'=');
        const QString key = equals < 0 ? pair : pair.left(equals);
        const QString value = equals < 0 ? QString() : pair.mid(equals + 1);
        location.query.append({decodeQueryPart(key), decodeQueryPart(value)});
    }
    return location;
}

QStringList Location::segments() const
{
    QStringList result;
    for (const QString& segment : path.split(u'/', Qt::SkipEmptyParts))
        result.append(QUrl::fromPercentEncoding(segment.toUtf8()));
    return result;
}

std::optional<QString> Location::queryValue(const QString& key) const
{
    for (const auto& [name, value] : query) {
        if (name == key)
            return value;
    }
    return std::nullopt;
}

QString Location::toString() const
{
    if (query.isEmpty())
        return path;
    QStringList pairs;
    for (const auto& [key, value] : query)
        pairs.append(encodeComponent(key) + u'=' + encodeComponent(value));
    return path + u'?' + pairs.join(u'&');
}

QString buildPath(const QStringList& segments)
{
    QString path;
    for (const QString& segment : segments)
        path += u'/' + encodeComponent(segment);
    // An empty list gives "/"; an empty segment still adds its own "/".
    return path.isEmpty() ? QStringLiteral("/") : path;
}

QString buildLocation(const QStringList& segments, const QueryItems& query)
{
    return Location{buildPath(segments), query}.toString();
}

bool isDigitsId(const QString& text)
{
    if (text.isEmpty() || text.size() > kMaxIdDigits)
        return false;
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

std::optional<qint64> parseId(const QString& text)
{
    if (!isDigitsId(text))
        return std::nullopt;
    // Eighteen digits reach at most 10^18 - 1, below the 64-bit limit of about 9.22 * 10^18, so
    // the conversion cannot overflow.
    return text.toLongLong();
}

} // namespace lirafon
