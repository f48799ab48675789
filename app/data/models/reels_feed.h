// One feed of reels: its key (all reels, the signed-in user's liked reels, or one artist's reels)
// and what it shows.
#pragma once

#include "release.h"

#include <QHashFunctions>
#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

namespace lirafon {

// Liked together with an artist is never made.
struct ReelsFilter {
    Q_GADGET
    QML_VALUE_TYPE(reelsFilter)
    Q_PROPERTY(bool liked MEMBER liked)
    // The artist's id, or null for every artist.
    Q_PROPERTY(QVariant artistId READ artistIdForQml)

public:
    bool liked = false;
    std::optional<qint64> artistId;

    static ReelsFilter all() { return {}; }
    static ReelsFilter likedReels() { return {true, std::nullopt}; }
    static ReelsFilter ofArtist(qint64 id) { return {false, id}; }

    bool operator==(const ReelsFilter&) const = default;
    friend size_t qHash(const ReelsFilter& filter, size_t seed = 0)
    {
        return qHashMulti(seed, filter.liked, filter.artistId.has_value(), filter.artistId.value_or(0));
    }

private:
    QVariant artistIdForQml() const { return artistId ? QVariant(*artistId) : QVariant(); }
};

// The reels in the service's order, whether a later page exists, and whether one is being fetched.
struct ReelsFeed {
    Q_GADGET
    QML_VALUE_TYPE(reelsFeed)
    Q_PROPERTY(int count READ count)
    Q_PROPERTY(bool hasMore MEMBER hasMore)
    Q_PROPERTY(bool loadingMore MEMBER loadingMore)

public:
    QList<Release> items;
    bool hasMore = false;
    bool loadingMore = false;

    // The same `hasMore` always.
    ReelsFeed copyWith(std::optional<QList<Release>> nextItems, std::optional<bool> loading = std::nullopt) const
    {
        return ReelsFeed{nextItems.value_or(items), hasMore, loading.value_or(loadingMore)};
    }

    int count() const { return int(items.size()); }
    bool operator==(const ReelsFeed&) const = default;
};

// Makes the keys of the reels feeds in QML:
//   Holder { provider: "reelsFeedProvider"; key: ReelsKeys.artist(artist.id) }
class ReelsKeys : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    Q_INVOKABLE static lirafon::ReelsFilter all() { return ReelsFilter::all(); }
    Q_INVOKABLE static lirafon::ReelsFilter liked() { return ReelsFilter::likedReels(); }
    Q_INVOKABLE static lirafon::ReelsFilter artist(double id) { return ReelsFilter::ofArtist(qint64(id)); }
};

} // namespace lirafon
