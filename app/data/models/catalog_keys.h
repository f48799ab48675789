// The keys of the catalog's holder families that are more than a number or a text: a list of
// posts, the comments of an item, and one search.
#pragma once

#include <QHashFunctions>
#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

namespace lirafon {

// A term's key: its taxonomy name, ":" and its id ("genre:201").
struct TermKey {
    QString taxonomy;
    qint64 id = 0;

    // The key split at the first ":"; an id part that is not a decimal number is 0. None without ":".
    static std::optional<TermKey> parse(const QString& key);
    // The same, but a key without ":" is the taxonomy alone, with id 0.
    static TermKey parseLeniently(const QString& key);
    QString toString() const { return taxonomy + QLatin1Char(':') + QString::number(id); }
};

// One list of posts: a plain list by `orderby` and `terms`, or, when `kind` is set, a term's posts
// of that kind.
struct PostListQuery {
    Q_GADGET
    QML_VALUE_TYPE(postListQuery)
    // The order's key, or null to send none.
    Q_PROPERTY(QVariant orderby READ orderbyForQml)
    Q_PROPERTY(QStringList terms MEMBER terms)
    Q_PROPERTY(QString termKey MEMBER termKey)
    Q_PROPERTY(QString kind MEMBER kind)

public:
    std::optional<QString> orderby;   // the sort key, passed through as it is
    QStringList terms;                // term filters: a taxonomy name, ":" and a term id
    QString termKey;                  // the term of a kind list: a taxonomy name, ":" and its id
    QString kind;                     // "songs", "albums" or "playlists"; "" for a plain list

    bool operator==(const PostListQuery&) const = default;
    friend size_t qHash(const PostListQuery& query, size_t seed = 0)
    {
        return qHashMulti(seed, query.orderby.has_value(), query.orderby.value_or(QString()), query.termKey,
                          query.kind, query.terms);
    }

private:
    QVariant orderbyForQml() const { return orderby ? QVariant(*orderby) : QVariant(); }
};

// The item whose comments are listed: its id and the collection it belongs to ("releases").
struct CommentsTarget {
    Q_GADGET
    QML_VALUE_TYPE(commentsTarget)
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(QString kind MEMBER kind)

public:
    qint64 id = 0;
    QString kind = QStringLiteral("releases");

    bool operator==(const CommentsTarget&) const = default;
    friend size_t qHash(const CommentsTarget& target, size_t seed = 0) { return qHashMulti(seed, target.id, target.kind); }
};

// One search: the text as typed and the kind of results.
struct SearchQuery {
    Q_GADGET
    QML_VALUE_TYPE(searchQuery)
    Q_PROPERTY(QString q MEMBER q)
    Q_PROPERTY(QString type MEMBER type)

public:
    QString q;
    QString type = QStringLiteral("all");   // "all", "songs", "artists", "albums" or "playlists"

    bool operator==(const SearchQuery&) const = default;
    friend size_t qHash(const SearchQuery& query, size_t seed = 0) { return qHashMulti(seed, query.q, query.type); }
};

// Makes the keys above in QML, for the Holder elements of their families:
//   Holder { provider: "postListProvider"; key: CatalogKeys.postList(null, ["category:12"], "", "") }
class CatalogKeys : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // A null or undefined orderby sends none.
    Q_INVOKABLE static lirafon::PostListQuery postList(const QVariant& orderby, const QStringList& terms,
                                                      const QString& termKey, const QString& kind);
    Q_INVOKABLE static lirafon::CommentsTarget comments(qint64 id, const QString& kind = QStringLiteral("releases"));
    Q_INVOKABLE static lirafon::SearchQuery search(const QString& q, const QString& type);
};

} // namespace lirafon
