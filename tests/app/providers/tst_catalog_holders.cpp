// The catalog's holders over the fake service: which of them refetch when a user signs in, signs
// out or changes (and only those), the artist search that is fetched again once nothing watched
// it, the searches that are kept, and the keys of the term and post-list holders.
#include "test_users.h"
#include "../data/repositories/request_log.h"
#include "client_harness.h"
#include "test_environment.h"

#include "providers/auth_controller.h"
#include "providers/catalog_providers.h"
#include "providers/comments_controller.h"
#include "providers/library_providers.h"
#include "providers/paged_artists_controller.h"
#include "providers/post_list_controller.h"
#include "core/utils/uncaught_errors.h"


using namespace lirafon;
using namespace lirafon::test;

namespace {

// termKey and kind stay at their defaults here, and such a query is answered from /posts; with a
// term key, as in kindList(), it goes to that term's own posts path.
PostListQuery plainList(const QStringList& terms = {})
{
    PostListQuery query;
    query.terms = terms;
    return query;
}

PostListQuery kindList(const QString& termKey, const QString& kind)
{
    PostListQuery query;
    query.termKey = termKey;
    query.kind = kind;
    return query;
}

enum class Change { signIn, signOut, otherUser };

} // namespace

Q_DECLARE_METATYPE(Change)

class CatalogHoldersTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<FakeServiceProcess> m_service;
    std::unique_ptr<ClientHarness> m_client;
    // These subscriptions keep the holders alive. Declared after the client, they are destroyed
    // before the container they belong to, and cleanup() keeps the same order.
    std::vector<ProviderSubscription> m_following;

    ProviderContainer& holders() { return *m_client->container; }

    // Keeps the holder alive and waits until it has settled.
    template<class Target>
    void follow(const Target& target)
    {
        // The callback is empty because the subscription itself is the purpose. Settled means no
        // longer loading, which an error satisfies too, so a test can follow a holder that is
        // bound to fail. As each call waits, holders followed in turn send their requests in turn.
        m_following.push_back(holders().listen(target, [](const auto&) {}));
        QVERIFY(QTest::qWaitFor([&] { return !holders().read(target).isLoading(); }, 15000));
    }

    // The requests the service has seen, from the `from`-th on.
    QStringList pathsSeen(qsizetype from = 0)
    {
        // Query strings are left out, so a search is listed by its method and path alone. Passing
        // the count of requests seen so far as from leaves just what came afterwards.
        QStringList paths;
        for (const SeenRequest& request : seenRequests(*m_service).mid(from))
            paths.append(request.method + u' ' + request.path);
        return paths;
    }

    void followTheLibraryLists()
    {
        follow(librarySummaryProvider);
        follow(favoritePostsProvider);
        follow(favoriteTracksProvider);
        follow(followedArtistsProvider);
        follow(myPlaylistsProvider);
    }

    void signInAs(qint64 id)
    {
        // The session is stored before the user is set, because setUser() is what sets the
        // refetches going, and they should find the tokens in place.
        saveOpenedSession(*m_service, *m_client->tokens);
        holders().read(authProvider.notifier())->setUser(user(id));
    }

private slots:
    void initTestCase() { m_service = startServiceForClients(); }
    void cleanupTestCase() { m_service.reset(); }
    void init()
    {
        // The tests count requests from zero and expect holders to fetch on first use, so both the
        // service's log and the client with its container start anew.
        resetService(*m_service);
        m_client = std::make_unique<ClientHarness>();
    }
    void cleanup()
    {
        m_following.clear();
        m_client.reset();
    }

    void signInStateRefetchesExactlyItsHolders_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<QStringList>("refetched");
        const QStringList followers{"GET /app/home", "GET /posts/1001", "GET /artists/101", "GET /playlists/admin/1501",
                                    "GET /search/recent"};
        QTest::newRow("signing in") << Change::signIn << followers;
        QTest::newRow("signing out") << Change::signOut << followers;
        // The home, post, artist and playlist holders depend on whether somebody is signed in, not
        // on who it is. Recent searches belong to the user, so here they alone are fetched again.
        QTest::newRow("another user") << Change::otherUser << QStringList{"GET /search/recent"};
    }
    void signInStateRefetchesExactlyItsHolders()
    {
        QFETCH(Change, change);
        QFETCH(QStringList, refetched);
        // Signing out and changing users need a user to begin with. This comes before the holders
        // are followed, so the sign-in itself causes no refetch among them.
        if (change != Change::signIn)
            signInAs(1);
        follow(homeSectionsProvider(QStringLiteral("desktop")));
        follow(postDetailProvider(1001));
        follow(artistProvider(101));
        follow(adminPlaylistProvider(1501));
        follow(recentSearchesProvider);
        // Holders that do not follow the sign-in state.
        follow(exploreProvider);
        follow(termsProvider(QStringLiteral("genre")));
        follow(termDetailProvider(QStringLiteral("genre:201")));
        follow(trendingSearchesProvider);
        follow(searchProvider(SearchQuery{QStringLiteral("باران"), QStringLiteral("all")}));
        follow(popularArtistsProvider);
        follow(artistArchiveProvider);
        follow(postListProvider(plainList()));
        follow(commentsProvider(CommentsTarget{1701, QStringLiteral("releases")}));
        const qsizetype before = seenRequests(*m_service).size();

        switch (change) {
        case Change::signIn:
            signInAs(1);
            break;
        case Change::signOut:
            detach(holders().read(authProvider.notifier())->signOut());
            break;
        case Change::otherUser:
            // Set over user 1 without signing out in between, so the state stays signed in and
            // just the user differs.
            holders().read(authProvider.notifier())->setUser(user(2));
            break;
        }
        const auto arrived = [&] {
            const QStringList seen = pathsSeen(before);
            return std::all_of(refetched.begin(), refetched.end(), [&seen](const QString& path) { return seen.contains(path); });
        };
        QTRY_VERIFY(arrived());
        QTRY_VERIFY(!holders().read(homeSectionsProvider(QStringLiteral("desktop"))).isLoading());
        QTRY_VERIFY(!holders().read(recentSearchesProvider).isLoading());
        QStringList seen = pathsSeen(before);
        // Signing out sends a request of its own, which is no refetch. The rest is sorted because
        // requests sent together may arrive in any order, and compared in full, so an extra or
        // doubled request fails as well as a missing one.
        seen.removeAll(QStringLiteral("POST /auth/logout"));
        seen.sort();
        QStringList expected = refetched;
        expected.sort();
        QCOMPARE(seen, expected);
    }

    void theHomeOfASignedInUserHasTheirSections()
    {
        follow(homeSectionsProvider(QStringLiteral("desktop")));
        const auto types = [this] {
            QStringList types;
            const auto home = holders().read(homeSectionsProvider(QStringLiteral("desktop")));
            for (const HomeSection& section : home.value())
                types.append(section.type);
            return types;
        };
        QVERIFY(!types().contains(QStringLiteral("user_playlists")));
        QVERIFY(!types().contains(QStringLiteral("daily_pick")));
        signInAs(1);
        QTRY_VERIFY(types().contains(QStringLiteral("user_playlists")));
        QVERIFY(types().contains(QStringLiteral("daily_pick")));
    }

    void theArtistSearchIsFetchedAgainOnceUnwatched()
    {
        const auto search = artistSearchProvider(QStringLiteral("نوا"));
        follow(search);
        QVERIFY(!holders().read(search).value().isEmpty());
        // Dropping the last subscription lets this holder go, though not necessarily at once,
        // hence the wait. Following it again then finds no holder and sends the second request.
        m_following.clear();
        QTRY_VERIFY(!holders().exists(search));
        follow(search);
        QCOMPARE(countRequests(*m_service, QStringLiteral("GET"), QStringLiteral("/artists")), 2);

        // A search holder is kept: the same query and type again sends nothing.
        const auto kept = searchProvider(SearchQuery{QStringLiteral(" ab "), QStringLiteral("songs")});
        follow(kept);
        m_following.clear();
        // Gives a pending disposal its chance to run; without it the holder might still exist
        // merely because no event had been processed yet.
        QCoreApplication::processEvents();
        follow(kept);
        QCOMPARE(countRequests(*m_service, QStringLiteral("GET"), QStringLiteral("/search")), 1);
        // The query text was " ab " and q is "ab", so the text is trimmed before it is sent. The
        // search is the last request, as following it again sent nothing.
        QCOMPARE(seenRequests(*m_service).last().query.value(0), (std::pair{QStringLiteral("q"), QStringLiteral("ab")}));
    }

    void shortSearchesSendNothing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        // Trimmed, this leaves one letter, too short for a request; the two letters of " ab " in
        // the test above are enough.
        QTest::newRow("one letter between spaces") << QStringLiteral("  a ");
    }
    void shortSearchesSendNothing()
    {
        QFETCH(QString, text);
        const auto search = searchProvider(SearchQuery{text, QStringLiteral("all")});
        follow(search);
        QVERIFY(holders().read(search).value().isEmpty());
        QCOMPARE(countRequests(*m_service, QStringLiteral("GET"), QStringLiteral("/search")), 0);
    }

    void termHoldersReadTheirKey_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QueryItems>("query");
        QTest::newRow("term") << "mood:302" << "/taxonomies/mood/terms/302" << QueryItems();
        // The part after the colon is no number and becomes id 0, so a request still goes out. A
        // key without a colon is refused before that, which the empty path in the next row stands
        // for.
        QTest::newRow("id part not a number") << "mood:x" << "/taxonomies/mood/terms/0" << QueryItems();
        QTest::newRow("no colon") << "mood" << QString() << QueryItems();
    }
    void termHoldersReadTheirKey()
    {
        QFETCH(QString, key);
        QFETCH(QString, path);
        QFETCH(QueryItems, query);
        // The order of these calls fixes seen[0], seen[1] and seen[2] below: the term, its
        // children, its detail.
        follow(termProvider(key));
        follow(termChildrenProvider(key));
        follow(termDetailProvider(key));
        const QList<SeenRequest> seen = seenRequests(*m_service);
        if (path.isEmpty()) {
            QVERIFY(seen.isEmpty());
            QVERIFY(holders().read(termProvider(key)).hasError());
            // value() on a holder in the error state throws the error it holds, so the type of the
            // exception can be checked.
            QVERIFY_THROWS_EXCEPTION(InvalidTermKey, holders().read(termDetailProvider(key)).value());
            return;
        }
        QCOMPARE(seen.size(), 3);
        QCOMPARE(seen[0].path, path);
        // The path starts with a slash, so field 0 is empty. For /taxonomies/mood/terms/302 fields
        // 0 to 3 give /taxonomies/mood/terms, the list the children are taken from, and field 4
        // gives 302, sent as parent.
        QCOMPARE(seen[1].path, path.section(u'/', 0, 3));
        QCOMPARE(seen[1].query, (QueryItems{{"page", "1"}, {"per_page", "60"}, {"parent", path.section(u'/', 4)}}));
        QCOMPARE(seen[2].path, path + QStringLiteral("/detail"));
    }

    void postListKeysNameTheirRequest_data()
    {
        QTest::addColumn<PostListQuery>("key");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QueryItems>("query");
        QTest::newRow("a term's albums") << kindList("genre:7", "albums") << "/taxonomies/genre/terms/7/posts"
                                         << QueryItems{{"kind", "albums"}, {"page", "1"}, {"per_page", "30"}};
        // Unlike termProvider(), the post list accepts a term key without a colon and asks for
        // term 0.
        QTest::newRow("term key without a colon") << kindList("genre", "songs") << "/taxonomies/genre/terms/0/posts"
                                                  << QueryItems{{"kind", "songs"}, {"page", "1"}, {"per_page", "30"}};
        QTest::newRow("plain, no terms") << plainList() << "/posts" << QueryItems{{"page", "1"}, {"per_page", "30"}};
        // The query is compared in order, so orderby and terms have to come after page and
        // per_page.
        PostListQuery ordered = plainList({"category:501"});
        ordered.orderby = QStringLiteral("oldest");
        QTest::newRow("plain, ordered with a term")
            << ordered << "/posts" << QueryItems{{"page", "1"}, {"per_page", "30"}, {"orderby", "oldest"}, {"terms", "category:501"}};
    }
    void postListKeysNameTheirRequest()
    {
        QFETCH(PostListQuery, key);
        QFETCH(QString, path);
        QFETCH(QueryItems, query);
        follow(postListProvider(key));
        const QList<SeenRequest> seen = seenRequests(*m_service);
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen[0].path, path);
        QCOMPARE(seen[0].query, query);
    }

    // Keys are compared by content, so two queries built apart reach one holder. The order of the
    // terms counts: the same two terms swapped make another key and send a request of their own.
    void equalKeysShareAHolder()
    {
        follow(postListProvider(plainList({"genre:201", "mood:302"})));
        follow(postListProvider(plainList({"genre:201", "mood:302"})));
        QCOMPARE(countRequests(*m_service, QStringLiteral("GET"), QStringLiteral("/posts")), 1);
        follow(postListProvider(plainList({"mood:302", "genre:201"})));
        QCOMPARE(countRequests(*m_service, QStringLiteral("GET"), QStringLiteral("/posts")), 2);

        follow(commentsProvider(CommentsTarget{1702, QStringLiteral("releases")}));
        // CatalogKeys::comments(1702) makes the same key as the releases target written out above,
        // so the count stays at 1.
        follow(commentsProvider(CatalogKeys::comments(1702)));
        QCOMPARE(countRequests(*m_service, QStringLiteral("GET"), QStringLiteral("/releases/1702/comments")), 1);
    }

    void refreshingTheLibraryRefetchesItsLists()
    {
        signInAs(1);
        followTheLibraryLists();
        QCOMPARE(holders().read(myPlaylistsProvider).value().size(), 3);
        // Four ids go in and 2 comes back: the repeated 101 counts once and 9999 does not count.
        QCOMPARE(await(LibraryActions::library(holders())->followMany({101, 102, 101, 9999})), 2);
        const qsizetype before = seenRequests(*m_service).size();
        LibraryActions::refreshLibrary(holders());
        QTRY_COMPARE(pathsSeen(before).size(), 5);
        QTRY_COMPARE(holders().read(followedArtistsProvider).value().size(), 2);
        // Sent at once, they may reach the service in any order.
        QStringList seen = pathsSeen(before);
        seen.sort();
        QCOMPARE(seen, (QStringList{"GET /favorites/posts", "GET /favorites/tracks", "GET /follows/artists",
                                    "GET /library/summary", "GET /playlists/me"}));
    }

    // Another user's sign-in refetches the five lists once each; a playlist or a public page
    // fetched before stays until it is invalidated.
    void theLibraryListsFollowTheUserAndItsPagesDoNot()
    {
        signInAs(1);
        followTheLibraryLists();
        follow(userPlaylistProvider(QStringLiteral("pl_sara_road")));
        follow(publicUserProvider(2));
        QCOMPARE(holders().read(userPlaylistProvider(QStringLiteral("pl_sara_road"))).value().second.size(), 5);
        QCOMPARE(holders().read(publicUserProvider(2)).value().user.name(), QStringLiteral("مریم کاظمی"));
        const qsizetype before = seenRequests(*m_service).size();

        holders().read(authProvider.notifier())->setUser(user(2));
        QTRY_COMPARE(pathsSeen(before).size(), 5);
        QTRY_VERIFY(!holders().read(myPlaylistsProvider).isLoading());
        // The wait above ends at five requests; a sixth, from a list fetched twice or a page
        // refetched by mistake, gets this time to arrive before the requests are read again.
        QTest::qWait(100);
        QStringList seen = pathsSeen(before);
        seen.sort();
        QCOMPARE(seen, (QStringList{"GET /favorites/posts", "GET /favorites/tracks", "GET /follows/artists",
                                    "GET /library/summary", "GET /playlists/me"}));
        QCOMPARE(holders().read(userPlaylistProvider(QStringLiteral("pl_sara_road"))).value().first.title,
                 QStringLiteral("جاده‌های شمال"));

        // The playlist is still followed, so invalidating it is enough to have it fetched again.
        holders().invalidate(userPlaylistProvider(QStringLiteral("pl_sara_road")));
        QTRY_VERIFY(pathsSeen(before).contains(QStringLiteral("GET /playlists/pl_sara_road")));
    }
};

LIRAFON_TEST_MAIN(CatalogHoldersTest)
#include "tst_catalog_holders.moc"
