// The parts of a REST request that carry the caller's texts: each path segment and each query
// value is percent-encoded in full, so that a text can neither add a level to the path ("a/b",
// "..") nor change the query ("&", "+", a typed "%41"). QUrlQuery alone would pass "+" and "%41"
// through as they stand, and the service would read "C++" as "C  ".
#pragma once

#include <QString>
#include <QUrlQuery>

#include <optional>
#include <stdexcept>

namespace lirafon {

// A name the client puts into a path (a taxonomy, a collection) that is not one: the request is
// not sent.
class InvalidPathName : public std::invalid_argument {
public:
    explicit InvalidPathName(const QString& name);
};

// One path segment: "/" followed by the text percent-encoded.
QString pathSegment(const QString& text);
QString pathSegment(qint64 id);
// One path segment for a name of the service's own vocabulary: it must be of [a-z0-9_-]+, else
// InvalidPathName.
QString namePathSegment(const QString& name);
// One path segment for an opaque id the service made: it must be of [A-Za-z0-9_-]+, so that an id
// can never name another path ("../me", "a/b", "x?y=1"), else InvalidPathName.
QString idPathSegment(const QString& id);

class RestQuery {
public:
    RestQuery& add(const char* key, const QString& value);
    RestQuery& add(const char* key, qint64 value);
    // Adds the value only when there is one.
    RestQuery& addIfPresent(const char* key, const std::optional<QString>& value);
    RestQuery& addIfPresent(const char* key, const std::optional<qint64>& value);

    QUrlQuery toUrlQuery() const { return m_query; }

private:
    QUrlQuery m_query;
};

} // namespace lirafon
