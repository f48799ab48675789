// The catalog's reads (home, posts, artists, official playlists, explore, taxonomies and terms,
// searches, reels), the comments of reels, the follows of the taste picker and of the follow
// button, the library lists they refresh and the library's writes (favourite tracks and posts, new
// playlists, tracks added to one), over the "catalog" fixture. Per user and in memory until a
// reset: follows, favourite tracks and posts, recent searches, added comments, liked reels and
// counted views; a comment with a link waits for approval and is not listed. New playlists and
// added tracks are written into the fixture's user playlists, which a reset restores.
#include "catalog_data.h"
#include "fake_service.h"

#include <QDateTime>
#include <QJsonArray>

#include <memory>

namespace fake {

namespace {

// The cap that GET /search applies after putting the newest query in front: with ten kept, an
// eleventh different query drops the oldest. Seeds from the fixture are not cut until the user's
// next search.
constexpr int kRecentSearchesKept = 10;

// What the catalog keeps of each user beside the fixture.
struct CatalogMemory {
    // By user. A missing entry means that followsOf has not seeded the user yet; an entry with an
    // empty list means that the user follows nobody and stays that way.
    QHash<int, QList<qint64>> follows;
    QHash<int, QStringList> favouriteTracks;          // "<post id>:<track index>", in the order added
    QHash<int, QList<qint64>> favouritePosts;         // in the order added
    // Gives the ids "pl_new_1", "pl_new_2" and so on. It starts again at 1 on a reset, which also
    // takes the playlists made before out of the fixture.
    int nextPlaylistNumber = 1;
    // By user, latest query first. An empty list that is present is a cleared history and must
    // stay in the hash, or recentSearchesOf would seed it from the fixture again.
    QHash<int, QStringList> recentSearches;
    QHash<qint64, QList<QJsonObject>> addedComments;   // by reel, newest first
    QHash<qint64, QList<QJsonObject>> pendingComments; // by reel
    // One sequence for approved and pending comments, so that the two never share an id.
    qint64 nextCommentId = 50001;
    QHash<int, QList<qint64>> likedReels;              // by user, the latest like first
    QHash<qint64, int> reelViews;                      // views counted, by reel
    // Paged routes that serve pages of this many items whatever the client asks, by path.
    QHash<QString, qint64> shortPages;
    // When above 0, every listener's favourite tracks are this many generated ones, made once.
    qint64 generatedFavouriteTracks = 0;
    // The cached result of generatedFavouriteTracks, valid for generatedFavouritesSite only. The
    // control empties it whenever it sets the count.
    QJsonArray generatedFavourites;
    // The site whose address is built into the cached tracks, compared with the viewer's before
    // the cache is used.
    QString generatedFavouritesSite;
};

// The handlers of the catalog's routes and the state they share. Each handler captures `this`, so
// the object has to stay alive while the service can still call one. What changes lives either in
// m_memory or in the service's fixture, so no handler keeps state of its own.
class CatalogRoutes {
public:
    CatalogRoutes(FakeService& service, bool demoLibrary)
        : m_service(service)
        , m_demoLibrary(demoLibrary)
    {
    }

    void registerAll();

private:
    // Asked of the service at each use instead of being kept: POST /playlists, for one, reads its
    // new entry through it right after changePlaylists has replaced the fixture.
    const Catalog& catalog() { return m_service.catalog(); }

    // Who asks, as the catalog's JSON builders need it. The handlers take a userId of 0 for a
    // guest. The lists are copies from the moment of the call, while the three functions read
    // m_memory when they are called; after a change to a list, take a new viewer to see it.
    Viewer viewerOf(const Request& request)
    {
        Viewer viewer;
        viewer.site = siteOf(request);
        viewer.userId = m_service.sessions().userOf(request.bearer);
        // Seeds the user's follows on first use, so that the followers function below counts this
        // user as well.
        viewer.follows = followsOf(viewer.userId);
        viewer.favouritePosts = m_memory.favouritePosts.value(viewer.userId);
        viewer.followers = [this](qint64 artist) { return usersHolding(m_memory.follows, artist); };
        viewer.likedReels = m_memory.likedReels.value(viewer.userId);
        viewer.reelLikers = [this](qint64 reel) { return usersHolding(m_memory.likedReels, reel); };
        viewer.reelViews = [this](qint64 reel) { return m_memory.reelViews.value(reel); };
        return viewer;
    }

    // Counts users, not entries: with the lists {1: [5, 7], 2: [7]}, id 7 gives 2 and id 9 gives
    // 0. It walks through every stored list at each call.
    static int usersHolding(const QHash<int, QList<qint64>>& lists, qint64 id)
    {
        int count = 0;
        for (const QList<qint64>& list : lists)
            count += list.contains(id) ? 1 : 0;
        return count;
    }

    // Seeds the user's searches from the fixture on first use and answers a copy. A caller that
    // changes the copy must insert it into m_memory.recentSearches itself.
    QStringList recentSearchesOf(int userId)
    {
        // Tests for the entry and not for an empty list, so that a history the user has cleared
        // does not come back from the fixture.
        if (!m_memory.recentSearches.contains(userId))
            m_memory.recentSearches.insert(userId, catalog().recentSearchesOf(userId));
        return m_memory.recentSearches.value(userId);
    }

    // The display name from the "users" fixture, found by a walk over the accounts. An id without
    // an account gets a Persian placeholder that carries the number, so a comment or playlist
    // still has a name to show.
    QString authorName(int userId) const
    {
        for (const QJsonValue& account : m_service.fixture(QStringLiteral("users")).toObject().value(QStringLiteral("accounts")).toArray()) {
            const QJsonObject user = account.toObject().value(QStringLiteral("user")).toObject();
            if (user.value(QStringLiteral("id")).toInt() == userId)
                return user.value(QStringLiteral("display_name")).toString();
        }
        return QStringLiteral("کاربر %1").arg(userId);
    }

    // Lets the registrations below use plain literals. They are read as Latin-1, so a pattern must
    // not hold Persian text. A part in braces, such as {id}, reaches the handler in
    // request.params.
    void route(const char* method, const char* pattern, std::function<Reply(const Request&)> handler)
    {
        m_service.route(QString::fromLatin1(method), QString::fromLatin1(pattern), std::move(handler));
    }

    // One page of a list, with the service's paging block: `defaultPerPage` items, or the client's
    // per_page, or the size that the short-pages control set for the path.
    Reply pageOf(const QJsonArray& all, const Request& request, qint64 defaultPerPage) const;

    void seedDemoLibrary();
    void shortPagesControl();
    void generatedFavouritesControl();
    // The generated favourite tracks: the catalog's tracks over and over, each under a post id,
    // title and cover of its own.
    QJsonArray generatedFavouriteTracks(const Viewer& viewer);
    void homeAndPosts();
    void artistsAndPlaylists();
    void taxonomies();
    void searches();
    void comments();
    void releases();
    void library();
    void libraryWrites();
    // One user playlist read, changed or deleted, its tracks removed or reordered (after
    // "/playlists/me", which they would otherwise take).
    void ownPlaylists();
    void publicUsers();
    // The playlist's fixture entry changed by `change` when the user owns it: 404 for an unknown
    // playlist, 403 for another's.
    Reply changeOwnPlaylist(const Request& request, const std::function<Reply(QJsonObject&)>& change);
    // The artists a user follows, seeded from the fixture on first use.
    QList<qint64>& followsOf(int user)
    {
        // The answer is a reference into the hash, so changes through it are kept. Seeding another
        // user may move the hash's contents, so finish with one user's list before asking for
        // another's.
        if (!m_memory.follows.contains(user))
            m_memory.follows.insert(user, catalog().seededFollows(user));
        return m_memory.follows[user];
    }
    // The fixture's user playlists changed by `change`, which answers the reply to send.
    Reply changePlaylists(const std::function<Reply(QJsonArray&)>& change);

    FakeService& m_service;
    // Kept beyond the constructor because each reset seeds the demo library again.
    const bool m_demoLibrary;
    // All the state in one value, so that a reset is a single assignment and a new field is reset
    // without further code.
    CatalogMemory m_memory;
};

// A missing parameter is read as an empty string, which is no number, so it gives the fallback
// just as "abc" does. Zero and negative numbers come back as sent; pageOf raises them to 1 itself.
qint64 intParam(const Request& request, const char* key, qint64 fallback)
{
    bool ok = false;
    const qint64 value = request.queryValue(QString::fromLatin1(key)).value_or(QString()).toLongLong(&ok);
    return ok ? value : fallback;
}

// Cuts one page out of the complete list. With 45 items and 20 per page, total_pages is (45 + 19)
// / 20 = 3 and page 3 holds the items at 40 to 44. Page 4 is no error: it has no items and still
// reports its own number. An empty list has one page.
Reply CatalogRoutes::pageOf(const QJsonArray& all, const Request& request, qint64 defaultPerPage) const
{
    // A size set by the short-pages control wins over the client's per_page. The lower bound of 1
    // keeps per_page=0 from dividing by zero two lines below.
    const qint64 perPage = qMax<qint64>(1, m_memory.shortPages.value(request.path, intParam(request, "per_page", defaultPerPage)));
    const qint64 page = qMax<qint64>(1, intParam(request, "page", 1));
    const qint64 totalPages = qMax<qint64>(1, (all.size() + perPage - 1) / perPage);
    QJsonArray items;
    for (qint64 i = (page - 1) * perPage; i < all.size() && i < page * perPage; ++i)
        items.append(all.at(i));
    return ok(QJsonObject{{QStringLiteral("items"), items}},
              QJsonObject{{QStringLiteral("page"), page}, {QStringLiteral("total_pages"), totalPages}, {QStringLiteral("total"), all.size()}});
}

Reply notFound()
{
    return failure(404, QStringLiteral("not_found"), QStringLiteral("موردی یافت نشد."));
}

// A path part that is not a number becomes 0 and is then looked up like another id, so the
// handlers need no separate check for it.
qint64 idParam(const Request& request, const char* name = "id")
{
    return request.params.value(QString::fromLatin1(name)).toLongLong();
}

void CatalogRoutes::registerAll()
{
    // The new memory comes first and the seeding second, since the assignment would wipe out a
    // demo library seeded before it.
    m_service.onReset([this] {
        m_memory = CatalogMemory();
        seedDemoLibrary();
    });
    // Seeds the first run, because the handler above acts only on a reset.
    seedDemoLibrary();
    shortPagesControl();
    generatedFavouritesControl();
    homeAndPosts();
    artistsAndPlaylists();
    taxonomies();
    searches();
    comments();
    releases();
    library();
    libraryWrites();
    ownPlaylists();
    publicUsers();
}

// Gives the demo listener favourites to begin with. It appends to the lists in m_memory and so
// expects them empty, as they are at the start and right after a reset.
void CatalogRoutes::seedDemoLibrary()
{
    if (!m_demoLibrary)
        return;
    constexpr int kDemoListener = 1;
    constexpr int kLikedTracks = 12;
    constexpr int kLikedPosts = 6;
    // The first track of the newest posts, then their second, so that the list mixes singers.
    const QList<QJsonObject> posts = catalog().postsBy(QStringLiteral("date"));
    QStringList& tracks = m_memory.favouriteTracks[kDemoListener];
    // The first pass takes track 0 of each post, the second track 1. With 8 posts of two tracks
    // each, that gives 8 first tracks and then 4 second ones; with 12 posts or more, the first
    // pass fills the list alone.
    for (int index = 0; index < 2 && tracks.size() < kLikedTracks; ++index) {
        for (const QJsonObject& post : posts) {
            // A favourite is kept as a key such as "42:0". trackRef refuses a key without a track
            // behind it, which passes over a post that has no second track.
            const QString key = QStringLiteral("%1:%2").arg(post.value(QStringLiteral("id")).toInteger()).arg(index);
            // The limit is tested here too, as the outer loop looks at it only between two passes.
            if (tracks.size() < kLikedTracks && catalog().trackRef(key))
                tracks.append(key);
        }
    }
    QList<qint64>& liked = m_memory.favouritePosts[kDemoListener];
    // Takes every other post, those at 0, 2, 4, 6, 8 and 10, so that the liked posts are not
    // simply the newest six. A catalog of fewer than 11 posts gives fewer.
    for (qsizetype at = 0; at < posts.size() && liked.size() < kLikedPosts; at += 2)
        liked.append(posts.at(at).value(QStringLiteral("id")).toInteger());
}

void CatalogRoutes::shortPagesControl()
{
    // {path, per_page}: the paged route at the path serves pages of per_page items, fewer than a
    // client asks for, so that a list can be shorter than its view; per_page 0 ends it.
    m_service.addControl(QStringLiteral("/short-pages"), [this](const Request& request) {
        const QString path = request.json.value(QStringLiteral("path")).toString();
        const qint64 perPage = request.json.value(QStringLiteral("per_page")).toInteger();
        // A missing per_page reads as 0, so it ends the short pages of the path just as 0 or a
        // negative number does.
        if (perPage > 0)
            m_memory.shortPages.insert(path, perPage);
        else
            m_memory.shortPages.remove(path);
        return ok(QJsonValue::Null);
    });
}

void CatalogRoutes::generatedFavouritesControl()
{
    // {count}: /favorites/tracks answers every signed-in listener with that many generated tracks
    // of distinct keys, a long list to measure; count 0 returns to the listener's own.
    m_service.addControl(QStringLiteral("/favorite-tracks"), [this](const Request& request) {
        // A negative or missing count becomes 0, which switches the generated list off.
        m_memory.generatedFavouriteTracks = qMax<qint64>(0, request.json.value(QStringLiteral("count")).toInteger());
        // Must go along with the count: generatedFavouriteTracks serves a filled cache without
        // comparing its length, so a list made for the old count would otherwise stay.
        m_memory.generatedFavourites = {};
        return ok(QJsonValue::Null);
    });
}

QJsonArray CatalogRoutes::generatedFavouriteTracks(const Viewer& viewer)
{
    // The covers and share links hold the site's address, so the cache serves only requests for
    // the site it was made for. A request for another site makes the list again and replaces it.
    if (!m_memory.generatedFavourites.isEmpty() && m_memory.generatedFavouritesSite == viewer.site)
        return m_memory.generatedFavourites;
    constexpr qint64 kFirstPostId = 700000;
    // Each track of the catalog as its post and its index in it, the pool that the loop below goes
    // round. Posts without tracks add nothing.
    QList<std::pair<QJsonObject, int>> sources;
    for (const QJsonObject& post : catalog().postsBy(QString())) {
        for (int index = 0; index < post.value(QStringLiteral("tracks")).toArray().size(); ++index)
            sources.append({post, index});
    }
    QJsonArray tracks;
    // With 3 sources and a count of 5, n = 3 takes source 0 again, now as post 700003 with " 4"
    // after its title. The test for empty sources stops the loop before the remainder is taken of
    // zero.
    for (qint64 n = 0; n < m_memory.generatedFavouriteTracks && !sources.isEmpty(); ++n) {
        const auto& [post, index] = sources.at(n % sources.size());
        QJsonObject track = catalog().trackLight(post, index, viewer);
        const qint64 id = kFirstPostId + n;
        const QString cover = track.value(QStringLiteral("cover")).toString();
        track.insert(QStringLiteral("post_id"), id);
        // Every generated track has a post id to itself, so index 0 is enough to keep the keys
        // apart: "700000:0", "700001:0" and so on.
        track.insert(QStringLiteral("track_index"), 0);
        track.insert(QStringLiteral("title"), QStringLiteral("%1 %2").arg(track.value(QStringLiteral("title")).toString()).arg(n + 1));
        // Keeps the folder of the source's cover and changes the file name: ".../covers/a.jpg"
        // becomes ".../covers/post-700003.jpg". A cover without a slash leaves just the new file
        // name, as lastIndexOf gives -1 and left(0) is empty.
        track.insert(QStringLiteral("cover"), cover.left(cover.lastIndexOf(u'/') + 1) + QStringLiteral("post-%1.jpg").arg(id));
        track.insert(QStringLiteral("deeplink"), QStringLiteral("lirafon://track/%1").arg(id));
        track.insert(QStringLiteral("share_url"), viewer.site + QStringLiteral("/post/%1?track=0").arg(id));
        tracks.append(track);
    }
    m_memory.generatedFavourites = tracks;
    m_memory.generatedFavouritesSite = viewer.site;
    return tracks;
}

void CatalogRoutes::homeAndPosts()
{
    route("GET", "/app/home", [this](const Request& request) {
        return ok(QJsonObject{{QStringLiteral("sections"), catalog().homeSections(viewerOf(request))}});
    });

    route("GET", "/posts", [this](const Request& request) {
        const Viewer viewer = viewerOf(request);
        QList<QJsonObject> posts = catalog().postsBy(request.queryValue(QStringLiteral("orderby")).value_or(QString()));
        // The terms narrow the list that is already in order. Empty parts are dropped, so "3,,5"
        // asks for two terms.
        if (const auto terms = request.queryValue(QStringLiteral("terms")))
            posts = catalog().postsWithTerms(posts, terms->split(u',', Qt::SkipEmptyParts));
        // A card is made for each post and not just for those of the page, because pageOf takes
        // the whole list and counts the totals from it.
        QJsonArray cards;
        for (const QJsonObject& post : posts)
            cards.append(catalog().postCard(post, viewer));
        return pageOf(cards, request, 30);
    });

    route("GET", "/posts/{id}", [this](const Request& request) {
        const Viewer viewer = viewerOf(request);
        // Posts and official playlists are both opened through this route. The post is tried first
        // and would win if the two shared an id.
        if (const QJsonObject* post = catalog().post(idParam(request)))
            return ok(catalog().postDetail(*post, viewer));
        if (const QJsonObject* playlist = catalog().officialPlaylist(idParam(request)))
            return ok(catalog().playlistDetail(*playlist, viewer));
        return notFound();
    });
}

void CatalogRoutes::artistsAndPlaylists()
{
    route("GET", "/artists", [this](const Request& request) {
        // One viewer serves the whole list, so the user's lists are looked up once and not again
        // for each artist.
        const Viewer viewer = viewerOf(request);
        QJsonArray artists;
        for (const QJsonObject& artist : catalog().artistsBy(request.queryValue(QStringLiteral("orderby")).value_or(QString()),
                                                              request.queryValue(QStringLiteral("search")).value_or(QString())))
            artists.append(catalog().artistJson(artist, viewer));
        return pageOf(artists, request, 20);
    });

    route("GET", "/artists/{id}", [this](const Request& request) {
        const QJsonObject* artist = catalog().artist(idParam(request));
        return artist ? ok(catalog().artistJson(*artist, viewerOf(request), true)) : notFound();
    });

    route("GET", "/playlists/admin/{id}", [this](const Request& request) {
        const QJsonObject* playlist = catalog().officialPlaylist(idParam(request));
        return playlist ? ok(catalog().adminPlaylist(*playlist, viewerOf(request))) : notFound();
    });

    route("GET", "/explore", [this](const Request& request) {
        const int perGroup = int(intParam(request, "per_group", 12));
        return ok(QJsonObject{{QStringLiteral("groups"), catalog().exploreGroups(perGroup, viewerOf(request))}});
    });
}

void CatalogRoutes::taxonomies()
{
    route("GET", "/taxonomies/{taxonomy}/terms", [this](const Request& request) {
        const Viewer viewer = viewerOf(request);
        const QString taxonomy = request.params.value(QStringLiteral("taxonomy"));
        // A missing parent and parent=0 are different requests: the first passes no value, the
        // second passes 0.
        const auto parent = request.queryValue(QStringLiteral("parent"));
        const auto terms = catalog().terms(taxonomy, parent ? std::optional(parent->toLongLong()) : std::nullopt);
        // No value is a 404, whereas a taxonomy that gives an empty list is still answered with a
        // page, its total 0 and total_pages 1.
        if (!terms)
            return notFound();
        QJsonArray items;
        for (const QJsonObject& term : *terms)
            items.append(catalog().termJson(taxonomy, term, viewer));
        return pageOf(items, request, 60);
    });

    route("GET", "/taxonomies/{taxonomy}/terms/{id}", [this](const Request& request) {
        const QString taxonomy = request.params.value(QStringLiteral("taxonomy"));
        const auto term = catalog().term(taxonomy, idParam(request));
        // The term sits under a "term" key here, while the detail route below sends its object
        // bare.
        return term ? ok(QJsonObject{{QStringLiteral("term"), catalog().termJson(taxonomy, *term, viewerOf(request))}}) : notFound();
    });

    route("GET", "/taxonomies/{taxonomy}/terms/{id}/detail", [this](const Request& request) {
        const QString taxonomy = request.params.value(QStringLiteral("taxonomy"));
        const auto term = catalog().term(taxonomy, idParam(request));
        return term ? ok(catalog().termDetail(taxonomy, *term, viewerOf(request))) : notFound();
    });

    route("GET", "/taxonomies/{taxonomy}/terms/{id}/posts", [this](const Request& request) {
        const QString taxonomy = request.params.value(QStringLiteral("taxonomy"));
        // Looked up first, so that an unknown term is a 404 and not an empty page of posts.
        if (!catalog().term(taxonomy, idParam(request)))
            return notFound();
        const QString kind = request.queryValue(QStringLiteral("kind")).value_or(QStringLiteral("songs"));
        return pageOf(catalog().termKindPosts(taxonomy, idParam(request), kind, viewerOf(request)), request, 30);
    });
}

void CatalogRoutes::searches()
{
    // Besides answering, a search is remembered, but only for a signed-in user and only when the
    // query holds more than spaces. The history keeps the trimmed text, while the catalog searches
    // for the text as sent.
    route("GET", "/search", [this](const Request& request) {
        const Viewer viewer = viewerOf(request);
        const QString q = request.queryValue(QStringLiteral("q")).value_or(QString());
        if (viewer.userId != 0 && !q.trimmed().isEmpty()) {
            // Removing the query before putting it in front moves a repeated search up instead of
            // listing it twice: [a, b, c] becomes [b, a, c] after a search for b. Only equal text
            // counts as a repeat, letter case included.
            QStringList recent = recentSearchesOf(viewer.userId);
            recent.removeAll(q.trimmed());
            recent.prepend(q.trimmed());
            m_memory.recentSearches.insert(viewer.userId, recent.mid(0, kRecentSearchesKept));
        }
        return ok(catalog().search(q, request.queryValue(QStringLiteral("type")).value_or(QStringLiteral("all")), viewer));
    });

    route("GET", "/search/trending", [this](const Request&) {
        return ok(QJsonObject{{QStringLiteral("items"), catalog().trending()}});
    });

    route("GET", "/search/recent", [this](const Request& request) {
        // A guest gets an empty list here and not the login error that clearing the history gives.
        const int user = viewerOf(request).userId;
        return ok(QJsonObject{{QStringLiteral("items"), QJsonArray::fromStringList(user ? recentSearchesOf(user) : QStringList())}});
    });

    route("DELETE", "/search/recent", [this](const Request& request) {
        const int user = viewerOf(request).userId;
        if (!user)
            return loginRequired();
        // Read through recentSearchesOf, so that deleting one term as the user's first action
        // still keeps the other searches of the fixture.
        QStringList recent = recentSearchesOf(user);
        // With `term` only that search goes; without it the whole history does.
        if (const auto term = request.queryValue(QStringLiteral("term")))
            recent.removeAll(*term);
        else
            recent.clear();
        // Stored even when it is empty, because the presence of the entry keeps the fixture's
        // searches from being seeded again.
        m_memory.recentSearches.insert(user, recent);
        return ok(QJsonValue::Null);
    });
}

void CatalogRoutes::comments()
{
    route("GET", "/releases/{id}/comments", [this](const Request& request) {
        const QJsonObject* reel = catalog().reel(idParam(request));
        if (!reel)
            return notFound();
        const Viewer viewer = viewerOf(request);
        // The comments added since the last reset come first, newest on top, then the fixture's in
        // their own order. Pending ones are left out.
        QJsonArray all;
        // These were completed when they were posted and go out as stored, with the avatar address
        // of the poster's site; the fixture's still pass through catalog().comment for the viewer.
        for (const QJsonObject& added : m_memory.addedComments.value(idParam(request)))
            all.append(added);
        for (const QJsonValue& comment : reel->value(QStringLiteral("comments")).toArray())
            all.append(catalog().comment(comment.toObject(), viewer));
        return pageOf(all, request, 20);
    });

    route("POST", "/releases/{id}/comments", [this](const Request& request) {
        const qint64 reelId = idParam(request);
        // The reel is checked before the login, so a guest who names an unknown reel gets the 404.
        if (!catalog().reel(reelId))
            return notFound();
        const Viewer viewer = viewerOf(request);
        if (!viewer.userId)
            return loginRequired();
        const QString content = request.json.value(QStringLiteral("content")).toString();
        // Only the test uses the trimmed text; a comment that passes is stored with its outer
        // spaces.
        if (content.trimmed().isEmpty())
            return failure(400, QStringLiteral("empty_comment"), QStringLiteral("متن دیدگاه خالی است."));
        const QDateTime now = QDateTime::currentDateTimeUtc();
        // Made only after all the checks, so a refused comment uses up no id. The content is
        // escaped, so "<b>" is stored as "&lt;b&gt;" and an HTML view shows what was typed.
        const QJsonObject comment{{QStringLiteral("id"), m_memory.nextCommentId++},
                                  {QStringLiteral("parent"), 0},
                                  {QStringLiteral("author"), authorName(viewer.userId)},
                                  {QStringLiteral("author_id"), viewer.userId},
                                  {QStringLiteral("avatar"), viewer.site + QStringLiteral("/media/avatars/sara.svg")},
                                  {QStringLiteral("content"), content.toHtmlEscaped()},
                                  {QStringLiteral("date"), now.toString(Qt::ISODate)},
                                  {QStringLiteral("date_jalali"), QStringLiteral("همین حالا")}};
        // A comment with a link waits for a moderator.
        const bool approved = !content.contains(QLatin1String("http")) && !content.contains(QLatin1String("www."));
        (approved ? m_memory.addedComments : m_memory.pendingComments)[reelId].prepend(comment);
        // The comment is sent back whole even when it has to wait, so the client has its text and
        // id; `approved` says whether the list will show it.
        return ok(QJsonObject{{QStringLiteral("approved"), approved}, {QStringLiteral("comment"), comment}});
    });
}

// The reels of the demo catalog, page by page; those of one artist with `artist`, the user's liked
// ones with `liked=1`. A like flips the user's like of the reel; a view counts for everyone.
void CatalogRoutes::releases()
{
    route("GET", "/releases", [this](const Request& request) {
        // Whether `artist` was sent is tested apart from its value, since intParam cannot tell a
        // missing parameter from its fallback. An artist that is no number asks for artist 0.
        std::optional<qint64> artist;
        if (request.queryValue(QStringLiteral("artist")))
            artist = intParam(request, "artist", 0);
        // A guest likes nothing.
        const bool liked = intParam(request, "liked", 0) == 1;
        return pageOf(catalog().releases(artist, liked, viewerOf(request)), request, 20);
    });

    route("POST", "/releases/{id}/like", [this](const Request& request) {
        const qint64 id = idParam(request);
        const QJsonObject* reel = catalog().reel(id);
        if (!reel)
            return notFound();
        const int user = viewerOf(request).userId;
        if (!user)
            return loginRequired();
        QList<qint64>& liked = m_memory.likedReels[user];
        // removeOne answers whether the reel was in the list, so one call both tests for the like
        // and takes it back. A new like goes to the front, which keeps the latest first.
        if (!liked.removeOne(id))
            liked.prepend(id);
        // A new viewer is needed here: its likedReels are a copy, and one made before the flip
        // would still show the old state.
        const QJsonObject shown = catalog().release(*reel, viewerOf(request));
        return ok(QJsonObject{{QStringLiteral("is_liked"), shown.value(QStringLiteral("is_liked"))},
                              {QStringLiteral("likes"), shown.value(QStringLiteral("likes"))}});
    });

    route("POST", "/releases/{id}/view", [this](const Request& request) {
        const qint64 id = idParam(request);
        if (!catalog().reel(id))
            return notFound();
        // Needs no login, and repeated views count each time. A reel not seen before starts from
        // the 0 that the hash creates for a new key.
        ++m_memory.reelViews[id];
        return ok(QJsonValue::Null);
    });
}

void CatalogRoutes::library()
{
    route("POST", "/follows/artists/bulk", [this](const Request& request) {
        const int user = viewerOf(request).userId;
        if (!user)
            return loginRequired();
        // A reference, so the appends below go straight into the stored follows.
        QList<qint64>& follows = followsOf(user);
        QJsonArray added;
        for (const QJsonValue& id : request.json.value(QStringLiteral("term_ids")).toArray()) {
            // Follows are only added here, unlike POST /follows/artists, which also takes them
            // back. Unknown artists and those already followed are passed over without an error,
            // and the answer lists just the new ones: [5, 5] adds 5 once, as the second finds it
            // in the list.
            if (catalog().artist(id.toInteger()) && !follows.contains(id.toInteger())) {
                follows.append(id.toInteger());
                added.append(id.toInteger());
            }
        }
        return ok(QJsonObject{{QStringLiteral("added"), added}});
    });

    route("GET", "/follows/artists", [this](const Request& request) {
        const Viewer viewer = viewerOf(request);
        if (!viewer.userId)
            return loginRequired();
        QJsonArray artists;
        // Keeps the order in which the artists were followed; an id without an artist in the
        // catalog is left out.
        for (const qint64 id : viewer.follows) {
            if (const QJsonObject* artist = catalog().artist(id))
                artists.append(catalog().artistJson(*artist, viewer));
        }
        return ok(QJsonObject{{QStringLiteral("items"), artists}});
    });

    route("GET", "/playlists/me", [this](const Request& request) {
        const Viewer viewer = viewerOf(request);
        if (!viewer.userId)
            return loginRequired();
        return ok(QJsonObject{{QStringLiteral("items"), catalog().userPlaylists(viewer)}});
    });

    route("GET", "/favorites/tracks", [this](const Request& request) {
        const Viewer viewer = viewerOf(request);
        if (!viewer.userId)
            return loginRequired();
        // The generated list stands in for the listener's own, which stays stored and is served
        // again once the count is 0. A login is needed either way.
        if (m_memory.generatedFavouriteTracks > 0)
            return ok(QJsonObject{{QStringLiteral("items"), generatedFavouriteTracks(viewer)}});
        QJsonArray tracks;
        // The stored keys are resolved at each read, so a key whose track the catalog does not
        // have is left out of the answer.
        for (const QString& reference : m_memory.favouriteTracks.value(viewer.userId)) {
            if (const auto found = catalog().trackRef(reference))
                tracks.append(catalog().trackLight(found->first, found->second, viewer));
        }
        return ok(QJsonObject{{QStringLiteral("items"), tracks}});
    });

    route("GET", "/favorites/posts", [this](const Request& request) {
        const Viewer viewer = viewerOf(request);
        if (!viewer.userId)
            return loginRequired();
        QJsonArray cards;
        for (const qint64 id : viewer.favouritePosts) {
            if (const QJsonObject* post = catalog().post(id))
                cards.append(catalog().postCard(*post, viewer));
        }
        return ok(QJsonObject{{QStringLiteral("items"), cards}});
    });

    route("GET", "/library/summary", [this](const Request& request) {
        const Viewer viewer = viewerOf(request);
        if (!viewer.userId)
            return loginRequired();
        const QJsonArray playlists = catalog().userPlaylists(viewer);
        qint64 playlistTracks = 0;
        // Adds up the playlists' own counts: two playlists with a track_count of 3 and 5 give
        // playlists 2 and playlist_tracks 8.
        for (const QJsonValue& playlist : playlists)
            playlistTracks += playlist.toObject().value(QStringLiteral("track_count")).toInteger();
        return ok(QJsonObject{{QStringLiteral("fav_posts"), viewer.favouritePosts.size()},
                              {QStringLiteral("fav_tracks"), m_memory.favouriteTracks.value(viewer.userId).size()},
                              {QStringLiteral("followed_artists"), viewer.follows.size()},
                              {QStringLiteral("playlists"), playlists.size()},
                              {QStringLiteral("playlist_tracks"), playlistTracks}});
    });
}

// The one way in which this code writes playlists. Qt's JSON types are values, so `change` works
// on a copy, and nothing counts until the array is put back into the fixture and the fixture into
// the service. That happens whatever the reply is: a `change` that answers a failure must leave
// the array as it found it.
Reply CatalogRoutes::changePlaylists(const std::function<Reply(QJsonArray&)>& change)
{
    QJsonObject fixture = m_service.fixture(QStringLiteral("catalog")).toObject();
    QJsonArray playlists = fixture.value(QStringLiteral("user_playlists")).toArray();
    const Reply reply = change(playlists);
    fixture.insert(QStringLiteral("user_playlists"), playlists);
    m_service.setFixture(QStringLiteral("catalog"), fixture);
    return reply;
}

// Takes the id out of the list when it is there, else adds it at the end; answers whether it was added.
bool flip(QList<qint64>& ids, qint64 id)
{
    // [4, 9] flipped with 4 becomes [9] and answers false; flipped with 4 again it becomes [9, 4]
    // and answers true, so an id that returns goes to the end.
    const bool added = !ids.removeOne(id);
    if (added)
        ids.append(id);
    return added;
}

// The body's track in the form that favourites and playlists store: post_id 42 and track_index 1
// give "42:1". A missing field reads as 0, so without track_index the post's first track is meant.
QString trackKey(const Request& request)
{
    return QStringLiteral("%1:%2").arg(request.json.value(QStringLiteral("post_id")).toInteger())
                                  .arg(request.json.value(QStringLiteral("track_index")).toInteger());
}

void CatalogRoutes::libraryWrites()
{
    // The service flips the state and answers the new one.
    route("POST", "/favorites/tracks", [this](const Request& request) {
        const int user = viewerOf(request).userId;
        if (!user)
            return loginRequired();
        const QString key = trackKey(request);
        // Tested before the list is touched, so that no key without a track is stored.
        if (!catalog().trackRef(key))
            return notFound();
        QStringList& favourites = m_memory.favouriteTracks[user];
        // The same flip as flip() does for ids, written out because these keys are strings.
        const bool added = !favourites.removeOne(key);
        if (added)
            favourites.append(key);
        return ok(QJsonObject{{QStringLiteral("added"), added}});
    });

    route("POST", "/favorites/posts", [this](const Request& request) {
        const int user = viewerOf(request).userId;
        if (!user)
            return loginRequired();
        const qint64 id = request.json.value(QStringLiteral("post_id")).toInteger();
        // An official playlist's id is refused here, although GET /posts/{id} opens it: only
        // catalog().post is asked.
        if (!catalog().post(id))
            return notFound();
        return ok(QJsonObject{{QStringLiteral("added"), flip(m_memory.favouritePosts[user], id)}});
    });

    route("POST", "/follows/artists", [this](const Request& request) {
        const int user = viewerOf(request).userId;
        if (!user)
            return loginRequired();
        const qint64 id = request.json.value(QStringLiteral("term_id")).toInteger();
        if (!catalog().artist(id))
            return notFound();
        return ok(QJsonObject{{QStringLiteral("added"), flip(followsOf(user), id)}});
    });

    route("POST", "/playlists", [this](const Request& request) {
        const Viewer viewer = viewerOf(request);
        if (!viewer.userId)
            return loginRequired();
        // A name of spaces alone counts as empty, and the outer spaces of other names are not
        // stored.
        const QString name = request.json.value(QStringLiteral("name")).toString().trimmed();
        if (name.isEmpty())
            return failure(400, QStringLiteral("empty_name"), QStringLiteral("نام پلی‌لیست خالی است."));
        const QString id = QStringLiteral("pl_new_%1").arg(m_memory.nextPlaylistNumber++);
        const QDateTime now = QDateTime::currentDateTimeUtc();
        // Writes the entry in the fixture's own form, with the name under "title" and the tracks
        // as an empty list of keys. A visibility other than "public", or none, makes the playlist
        // private. The Reply is there only because changePlaylists wants one; it is not used.
        changePlaylists([&](QJsonArray& playlists) {
            playlists.append(QJsonObject{
                {QStringLiteral("playlist_id"), id},
                {QStringLiteral("owner"), viewer.userId},
                {QStringLiteral("title"), name},
                {QStringLiteral("desc"), request.json.value(QStringLiteral("desc")).toString()},
                {QStringLiteral("visibility"), request.json.value(QStringLiteral("visibility")).toString() == u"public"
                                                   ? QStringLiteral("public") : QStringLiteral("private")},
                {QStringLiteral("created"), now.toString(Qt::ISODate)},
                {QStringLiteral("created_jalali"), QStringLiteral("امروز")},
                {QStringLiteral("tracks"), QJsonArray()},
                {QStringLiteral("owner_name"), authorName(viewer.userId)}});
            return Reply();
        });
        // Read back through the catalog and not from the entry just written, so that the answer
        // has the same shape as an item of GET /playlists/me.
        for (const QJsonValue& playlist : catalog().userPlaylists(viewer)) {
            if (playlist.toObject().value(QStringLiteral("playlist_id")).toString() == id)
                return ok(playlist);
        }
        return notFound();
    });

    // Adding a track that the playlist holds already changes nothing and answers added false.
    route("POST", "/playlists/{id}/tracks", [this](const Request& request) {
        const int user = viewerOf(request).userId;
        if (!user)
            return loginRequired();
        const QString key = trackKey(request);
        // Checked before changePlaylists is called, so an unknown track leaves the fixture
        // unwritten.
        if (!catalog().trackRef(key))
            return notFound();
        const QString id = request.params.value(QStringLiteral("id"));
        return changePlaylists([&](QJsonArray& playlists) {
            for (QJsonValueRef entry : playlists) {
                // toObject gives a copy. The change reaches the array only when the copy is
                // assigned to `entry` further down.
                QJsonObject playlist = entry.toObject();
                // Another user's playlist is passed over like one with a different id, so it ends
                // in the 404 and not in the 403 of changeOwnPlaylist.
                if (playlist.value(QStringLiteral("playlist_id")).toString() != id
                    || playlist.value(QStringLiteral("owner")).toInt() != user)
                    continue;
                QJsonArray tracks = playlist.value(QStringLiteral("tracks")).toArray();
                const bool added = !tracks.contains(key);
                if (added)
                    tracks.append(key);
                playlist.insert(QStringLiteral("tracks"), tracks);
                entry = playlist;
                return ok(QJsonObject{{QStringLiteral("added"), added}});
            }
            return notFound();
        });
    });
}

// Does the login, the search and the ownership test for the routes that alter a playlist in place,
// then hands `change` a copy of the entry and stores the result through changePlaylists.
Reply CatalogRoutes::changeOwnPlaylist(const Request& request, const std::function<Reply(QJsonObject&)>& change)
{
    const int user = viewerOf(request).userId;
    if (!user)
        return loginRequired();
    const QString id = request.params.value(QStringLiteral("id"));
    return changePlaylists([&](QJsonArray& playlists) {
        for (QJsonValueRef entry : playlists) {
            QJsonObject playlist = entry.toObject();
            if (playlist.value(QStringLiteral("playlist_id")).toString() != id)
                continue;
            if (playlist.value(QStringLiteral("owner")).toInt() != user)
                return failure(403, QStringLiteral("forbidden"), QStringLiteral("این پلی‌لیست مال شما نیست."));
            // The entry is stored again even if `change` answers a failure, so `change` has to
            // make its checks before it alters anything.
            const Reply reply = change(playlist);
            entry = playlist;
            return reply;
        }
        return notFound();
    });
}

void CatalogRoutes::ownPlaylists()
{
    // Another's playlist is seen only while it is public; its tracks come with it.
    route("GET", "/playlists/{id}", [this](const Request& request) {
        const Viewer viewer = viewerOf(request);
        if (!viewer.userId)
            return loginRequired();
        const QString id = request.params.value(QStringLiteral("id"));
        std::optional<QJsonObject> playlist = catalog().userPlaylist(id, viewer);
        if (!playlist)
            return notFound();
        QJsonArray tracks;
        // The fixture's entry holds the track keys. It is dereferenced without a test because
        // userPlaylist has just answered for the same id.
        for (const QJsonValue& reference : catalog().userPlaylistEntry(id)->value(QStringLiteral("tracks")).toArray()) {
            if (const auto found = catalog().trackRef(reference.toString()))
                tracks.append(catalog().trackLight(found->first, found->second, viewer));
        }
        // Puts full track objects in the place of whatever the catalog's version of the playlist
        // had under "tracks". Keys that no longer lead to a track are missing from it.
        playlist->insert(QStringLiteral("tracks"), tracks);
        return ok(*playlist);
    });

    // Only the keys sent change: name, desc, visibility.
    route("PATCH", "/playlists/{id}", [this](const Request& request) {
        const Reply changed = changeOwnPlaylist(request, [&](QJsonObject& playlist) {
            // The test is for the key and not for its value, as an empty text has a meaning of its
            // own: desc "" clears the description, while no desc leaves it.
            if (request.json.contains(QStringLiteral("name"))) {
                const QString name = request.json.value(QStringLiteral("name")).toString().trimmed();
                // Comes before the first insert, so a refused name leaves the description and
                // visibility unchanged too.
                if (name.isEmpty())
                    return failure(400, QStringLiteral("empty_name"), QStringLiteral("نام پلی‌لیست خالی است."));
                playlist.insert(QStringLiteral("title"), name);
            }
            if (request.json.contains(QStringLiteral("desc")))
                playlist.insert(QStringLiteral("desc"), request.json.value(QStringLiteral("desc")).toString());
            if (request.json.contains(QStringLiteral("visibility")))
                playlist.insert(QStringLiteral("visibility"), request.json.value(QStringLiteral("visibility")).toString() == u"public"
                                                                  ? QStringLiteral("public") : QStringLiteral("private"));
            return Reply();
        });
        // Carries on the login, 403 and 404 answers of changeOwnPlaylist as well as the empty
        // name; an empty Reply means that the change was made.
        if (changed.status >= 400)
            return changed;
        // Read again after the write, so that the answer shows the new values. The playlist is
        // there, since changeOwnPlaylist has just found it and the user owns it.
        return ok(*catalog().userPlaylist(request.params.value(QStringLiteral("id")), viewerOf(request)));
    });

    route("DELETE", "/playlists/{id}", [this](const Request& request) {
        const int user = viewerOf(request).userId;
        if (!user)
            return loginRequired();
        const QString id = request.params.value(QStringLiteral("id"));
        // Goes to changePlaylists directly, as changeOwnPlaylist puts the entry back after the
        // change and so cannot remove it. The ownership test is therefore repeated here.
        return changePlaylists([&](QJsonArray& playlists) {
            for (qsizetype i = 0; i < playlists.size(); ++i) {
                const QJsonObject playlist = playlists.at(i).toObject();
                if (playlist.value(QStringLiteral("playlist_id")).toString() != id)
                    continue;
                if (playlist.value(QStringLiteral("owner")).toInt() != user)
                    return failure(403, QStringLiteral("forbidden"), QStringLiteral("این پلی‌لیست مال شما نیست."));
                // Returning right after it matters: the later entries have moved down by one, and
                // the loop's index would skip the next.
                playlists.removeAt(i);
                return ok(QJsonObject());
            }
            return notFound();
        });
    });

    route("DELETE", "/playlists/{id}/tracks", [this](const Request& request) {
        return changeOwnPlaylist(request, [&](QJsonObject& playlist) {
            QJsonArray tracks = playlist.value(QStringLiteral("tracks")).toArray();
            for (qsizetype i = 0; i < tracks.size(); ++i) {
                // The track is named in the body by post_id and track_index, as when it was added.
                // The first equal key goes and the others keep their order; a track that the
                // playlist does not hold is a 404.
                if (tracks.at(i).toString() == trackKey(request)) {
                    tracks.removeAt(i);
                    playlist.insert(QStringLiteral("tracks"), tracks);
                    return ok(QJsonObject());
                }
            }
            return notFound();
        });
    });

    // The whole new order: exactly the playlist's tracks, each once.
    route("PUT", "/playlists/{id}/order", [this](const Request& request) {
        return changeOwnPlaylist(request, [&](QJsonObject& playlist) {
            const QJsonArray items = request.json.value(QStringLiteral("items")).toArray();
            QStringList given;
            for (const QJsonValue& item : items)
                given.append(item.toString());
            QStringList held;
            for (const QJsonValue& track : playlist.value(QStringLiteral("tracks")).toArray())
                held.append(track.toString());
            // Sorted copies are equal only when both lists hold the same keys equally often. For a
            // playlist of a, b, c the order c, a, b passes, while a, b (one missing) and a, a, b
            // (one twice) are refused.
            QStringList sortedGiven = given;
            QStringList sortedHeld = held;
            sortedGiven.sort();
            sortedHeld.sort();
            if (sortedGiven != sortedHeld)
                return failure(400, QStringLiteral("bad_order"), QStringLiteral("ترتیب ارسال‌شده با پلی‌لیست نمی‌خواند."));
            // Stores the order as sent; the sorted copies served the comparison alone.
            playlist.insert(QStringLiteral("tracks"), QJsonArray::fromStringList(given));
            return ok(QJsonObject());
        });
    });
}

void CatalogRoutes::publicUsers()
{
    // A private or unknown user is "not_found" alike.
    route("GET", "/users/{id}/public", [this](const Request& request) {
        const Viewer viewer = viewerOf(request);
        if (!viewer.userId)
            return loginRequired();
        // A part that is not a number becomes 0, and so does the id of an account without one. The
        // loop therefore refuses 0, or the two would match.
        const int id = request.params.value(QStringLiteral("id")).toInt();
        for (const QJsonValue& account : m_service.fixture(QStringLiteral("users")).toObject().value(QStringLiteral("accounts")).toArray()) {
            const QJsonObject user = account.toObject().value(QStringLiteral("user")).toObject();
            if (user.value(QStringLiteral("id")).toInt() != id || id == 0)
                continue;
            // Leaves the loop for the same 404 that an unknown id gets, so the answer does not
            // tell that a private user exists.
            if (!user.value(QStringLiteral("profile_public")).toBool())
                break;
            QJsonArray artists;
            // Seeds the shown user's follows if nothing has asked for them yet. The artists are
            // still written for the viewer who asks, not for the user shown.
            for (const qint64 artistId : followsOf(id)) {
                if (const QJsonObject* artist = catalog().artist(artistId))
                    artists.append(catalog().artistJson(*artist, viewer));
            }
            // The fixture keeps the avatar as a path, and the site is put before it. An empty one
            // stays empty, so that the client does not take the bare site address for a picture.
            const QString avatar = user.value(QStringLiteral("avatar")).toString();
            return ok(QJsonObject{
                {QStringLiteral("user"), QJsonObject{{QStringLiteral("id"), id},
                                                     {QStringLiteral("display_name"), user.value(QStringLiteral("display_name"))},
                                                     {QStringLiteral("nickname"), user.value(QStringLiteral("nickname"))},
                                                     {QStringLiteral("avatar"), avatar.isEmpty() ? avatar : viewer.site + avatar},
                                                     {QStringLiteral("description"), user.value(QStringLiteral("description"))},
                                                     {QStringLiteral("is_public"), true},
                                                     {QStringLiteral("deeplink"), QStringLiteral("lirafon://u/%1").arg(id)},
                                                     {QStringLiteral("share_url"), viewer.site + QStringLiteral("/u/%1").arg(id)}}},
                {QStringLiteral("playlists"), catalog().publicPlaylistsOf(id, viewer)},
                {QStringLiteral("followed_artists"), artists}});
        }
        return failure(404, QStringLiteral("not_found"), QStringLiteral("کاربر پیدا نشد."));
    });
}

} // namespace

// Sets up the catalog's routes, controls and reset handler on a service. With demoLibrary, the
// demo listener starts with favourites, now and after each reset.
void registerCatalogRoutes(FakeService& service, bool demoLibrary)
{
    // The routes live as long as the service that calls them.
    auto* routes = new CatalogRoutes(service, demoLibrary);
    routes->registerAll();
    // `destroyed` is sent from QObject's own destructor, when the FakeService part is already
    // gone. CatalogRoutes must therefore not use m_service while it is being deleted.
    QObject::connect(&service, &QObject::destroyed, [routes] { delete routes; });
}

} // namespace fake
