// The demo catalog of the "catalog" fixture, each thing held once (artists, terms of four
// taxonomies with their children, posts with their tracks, official playlists, reels with their
// comments, the demo user's playlists), and every reply shape of the catalog built from it, so that
// a post's card, page and tracks always agree. What a viewer sees depends on the site address it
// reached (for the addresses of pictures and media), on whether it is signed in (gated tracks), on
// its follows and on its favourite posts. A track marked "locked" is refused to every viewer, with
// the sign-in gate; one marked "gated" to guests only.
#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

namespace fake {

struct Viewer {
    QString site;                 // "http://127.0.0.1:PORT"
    int userId = 0;               // 0 for a guest
    QList<qint64> follows;        // the artists the viewer follows, in the order followed
    QList<qint64> favouritePosts; // the posts the viewer holds as favourites, in the order added
    std::function<int(qint64)> followers;   // how many users follow an artist
    QList<qint64> likedReels;     // the reels the viewer likes, the latest like first
    std::function<int(qint64)> reelLikers;  // how many users like a reel
    std::function<int(qint64)> reelViews;   // views counted since the service started
};

class Catalog {
public:
    explicit Catalog(const QJsonObject& fixture);

    // The posts in an order of the service ("date", "oldest", "views", "rand"), or the fixture's
    // order for anything else ("comments" among them: the demo's posts have none).
    QList<QJsonObject> postsBy(const QString& orderby) const;
    // The posts carrying every term key ("genre:201") given.
    QList<QJsonObject> postsWithTerms(const QList<QJsonObject>& posts, const QStringList& termKeys) const;
    // A term's posts of one kind: "songs" (singles), "albums" or "playlists" (official playlists).
    QJsonArray termKindPosts(const QString& taxonomy, qint64 termId, const QString& kind, const Viewer& viewer) const;
    // The artists by "views", or by name for the archive; those whose name or slug holds `search`.
    QList<QJsonObject> artistsBy(const QString& orderby, const QString& search) const;

    const QJsonObject* post(qint64 id) const;
    const QJsonObject* artist(qint64 id) const;
    const QJsonObject* officialPlaylist(qint64 id) const;
    const QJsonObject* reel(qint64 id) const;
    // A term of a taxonomy, artists ("singer") included.
    std::optional<QJsonObject> term(const QString& taxonomy, qint64 id) const;
    // A taxonomy's top-level terms, or the children of `parent`; none for an unknown taxonomy.
    std::optional<QList<QJsonObject>> terms(const QString& taxonomy, std::optional<qint64> parent) const;
    QStringList taxonomyNames() const;

    // Reply shapes.
    QJsonObject postCard(const QJsonObject& post, const Viewer& viewer) const;
    QJsonObject playlistCard(const QJsonObject& playlist, const Viewer& viewer) const;
    QJsonObject trackLight(const QJsonObject& post, int index, const Viewer& viewer) const;
    QJsonObject track(const QJsonObject& post, int index, const Viewer& viewer) const;
    QJsonObject postDetail(const QJsonObject& post, const Viewer& viewer) const;
    QJsonObject playlistDetail(const QJsonObject& playlist, const Viewer& viewer) const;
    QJsonObject adminPlaylist(const QJsonObject& playlist, const Viewer& viewer) const;
    // An artist in a list, or its whole page with tracks, posts, playlists and reels.
    QJsonObject artistJson(const QJsonObject& artist, const Viewer& viewer, bool page = false) const;
    QJsonObject termJson(const QString& taxonomy, const QJsonObject& term, const Viewer& viewer) const;
    QJsonObject termDetail(const QString& taxonomy, const QJsonObject& term, const Viewer& viewer) const;
    QJsonObject release(const QJsonObject& reel, const Viewer& viewer) const;
    QJsonObject comment(const QJsonObject& comment, const Viewer& viewer) const;
    // The reels in the fixture's order; those of one artist when `artist` is given; with `liked`,
    // the viewer's liked reels, the latest like first.
    QJsonArray releases(std::optional<qint64> artist, bool liked, const Viewer& viewer) const;
    QJsonArray homeSections(const Viewer& viewer) const;
    QJsonArray exploreGroups(int perGroup, const Viewer& viewer) const;
    // The reply to a search: songs, artists, albums and playlists whose names hold `q`, the lists
    // that `type` does not ask for left empty.
    QJsonObject search(const QString& q, const QString& type, const Viewer& viewer) const;
    QJsonArray trending() const;
    // The demo user's playlists, as home cards and as the library reads them.
    QJsonArray userPlaylistCards(const Viewer& viewer) const;
    // The viewer's own playlists, as the library lists them.
    QJsonArray userPlaylists(const Viewer& viewer) const;
    // The public playlists of a user, as others see them.
    QJsonArray publicPlaylistsOf(int owner, const Viewer& viewer) const;
    // A user playlist as the viewer sees it, none when it is unknown or another's private one.
    std::optional<QJsonObject> userPlaylist(const QString& id, const Viewer& viewer) const;
    // The fixture's own entry of a user playlist, none when unknown.
    std::optional<QJsonObject> userPlaylistEntry(const QString& id) const;
    // The artists a user follows before anything is changed.
    QList<qint64> seededFollows(int userId) const;
    QStringList recentSearchesOf(int userId) const;

    // "1001:0" track references of playlists, as (post, index).
    std::optional<std::pair<QJsonObject, int>> trackRef(const QString& reference) const;

private:
    QString picture(const Viewer& viewer, const QString& name) const;
    // A user playlist of the fixture as the service sends it to the viewer.
    QJsonObject userPlaylistJson(const QJsonObject& playlist, const Viewer& viewer) const;
    QJsonArray singerRefs(const QJsonObject& post, const Viewer& viewer) const;
    QString singerLine(const QJsonObject& post) const;
    int postCountOf(const QString& taxonomy, qint64 termId) const;
    QJsonArray sectionItems(const QJsonObject& section, const Viewer& viewer) const;

    QJsonObject m_fixture;
    QList<QJsonObject> m_posts;
    QList<QJsonObject> m_artists;
    QList<QJsonObject> m_playlists;
    QList<QJsonObject> m_reels;
    QHash<qint64, int> m_postIndex;
    QHash<qint64, int> m_artistIndex;
    // Posts and official playlists that only their own page shows: no list, search or term has them.
    QHash<qint64, QJsonObject> m_unlistedPosts;
    QHash<qint64, QJsonObject> m_unlistedPlaylists;
    // Taxonomy to its terms, children flattened in, each with "parent" (0 at the top).
    QHash<QString, QList<QJsonObject>> m_terms;
};

} // namespace fake
