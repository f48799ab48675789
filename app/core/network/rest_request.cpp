/*
 * Builds the path segments and query items of a REST request from the caller's texts and numbers.
 * Texts on both routes pass through encoded(); the two checked segment makers first match the text
 * against their alphabet and throw InvalidPathName when it does not fit.
 */
#include "rest_request.h"

#include <QRegularExpression>
#include <QUrl>

namespace lirafon {

namespace {

// "C++" becomes "C%2B%2B" and a typed "%41" becomes "%2541"; the result is plain ASCII, so
// fromLatin1 loses nothing.
QString encoded(const QString& text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

} // namespace

InvalidPathName::InvalidPathName(const QString& name)
    : std::invalid_argument(QStringLiteral("\"%1\" is not a name for a REST path").arg(name).toStdString())
{
}

QString pathSegment(const QString& text)
{
    return QLatin1Char('/') + encoded(text);
}

QString pathSegment(qint64 id)
{
    return QLatin1Char('/') + QString::number(id);
}

QString namePathSegment(const QString& name)
{
    static const QRegularExpression allowed(QStringLiteral("^[a-z0-9_-]+$"));
    if (!allowed.match(name).hasMatch())
        throw InvalidPathName(name);
    return pathSegment(name);
}

QString idPathSegment(const QString& id)
{
    static const QRegularExpression allowed(QStringLiteral("^[A-Za-z0-9_-]+$"));
    if (!allowed.match(id).hasMatch())
        throw InvalidPathName(id);
    return pathSegment(id);
}

RestQuery& RestQuery::add(const char* key, const QString& value)
{
    // The key goes in unencoded, and a repeated key adds a second item instead of replacing the
    // first.
    m_query.addQueryItem(QString::fromLatin1(key), encoded(value));
    return *this;
}

RestQuery& RestQuery::add(const char* key, qint64 value)
{
    return add(key, QString::number(value));
}

RestQuery& RestQuery::addIfPresent(const char* key, const std::optional<QString>& value)
{
    // A present but empty string still adds an item; only nullopt is skipped.
    return value ? add(key, *value) : *this;
}

RestQuery& RestQuery::addIfPresent(const char* key, const std::optional<qint64>& value)
{
    return value ? add(key, *value) : *this;
}

} // namespace lirafon
