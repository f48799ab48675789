// Locations of the router: a path with an optional query ("/list?source=newest&title=x"), parsed
// for matching and built with every path segment and query value percent-encoded.
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

namespace lirafon {

using QueryItems = QList<QPair<QString, QString>>;

struct Location {
    // The path as written (still percent-encoded), without a trailing "/" unless it is "/".
    QString path;
    // The query parameters, decoded, in their order; a "+" stands for a space as in web forms.
    QueryItems query;

    // Reads "/path?query#fragment"; the fragment is dropped.
    static Location parse(const QString& text);

    // The path's segments, each decoded.
    QStringList segments() const;
    // The first value of a query parameter, or none when it is absent.
    std::optional<QString> queryValue(const QString& key) const;
    // The location as text: the path, then "?" and the query when there is one.
    QString toString() const;
};

// "/" followed by the segments, each percent-encoded, so that a segment can never add a level to
// the path or start a query.
QString buildPath(const QStringList& segments);
// The path of buildPath with the query appended, each key and value percent-encoded.
QString buildLocation(const QStringList& segments, const QueryItems& query = {});

// Whether the text is a whole number written with the digits 0 to 9 alone, and small enough for
// the ids of the service.
bool isDigitsId(const QString& text);
// The id of a path parameter: its digits as a number, or none for anything else (empty, letters,
// signs, other digits, a number too large).
std::optional<qint64> parseId(const QString& text);

} // namespace lirafon
