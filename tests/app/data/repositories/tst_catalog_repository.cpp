// The catalog repository over real HTTP to the fake service: each operation's method, path and
// query as the service received them (omitted parameters absent, texts percent-encoded in full),
// the paging defaults, the strict reading of replies, and names that cannot be path segments.
#include "client_harness.h"
#include "request_log.h"
#include "test_environment.h"

#include "core/network/api_exception.h"
#include "core/network/rest_request.h"
#include "data/repositories/catalog_repository.h"

using namespace lirafon;
using namespace lirafon::test;

namespace {

using Operation = std::function<QCoro::Task<>(std::shared_ptr<CatalogRepository>)>;

// Runs an operation for its request, whatever the reply.
template<class T>
QCoro::Task<> run(QCoro::Task<T> task)
{
    // Waits for the task and drops its value, so operations with different result types all become
    // the Task<> that Operation returns. An exception from the task still passes through to the
    // awaiting test. The task is moved because it cannot be copied.
    co_await std::move(task);
}

} // namespace

// Lets a std::function travel in a test data column; it has to precede the first
// addColumn<Operation>.
Q_DECLARE_METATYPE(Operation)

class CatalogRepositoryTest : public QObject {
    Q_OBJECT

private:
    // One service process lives for the whole test case, while the client below is replaced for
    // every test and every data row.
    std::unique_ptr<FakeServiceProcess> m_service;
    std::unique_ptr<ClientHarness> m_client;

    // Makes a new repository on each call, all over the client of the current test, so a test that
    // calls it twice still shares one session.
    std::shared_ptr<CatalogRepository> repository() { return CatalogRepository::create(m_client->client); }

    void signIn() { saveOpenedSession(*m_service, *m_client->tokens); }

    // Serves `data` (and `meta`) as the reply of the path, once.
    void serveReply(const QString& path, const QJsonValue& data, const QJsonValue& meta = QJsonValue::Undefined)
    {
        // The reply is wrapped in the service's envelope of ok, data and meta. An undefined `meta`
        // leaves the key out, which is not the same as sending null.
        QJsonObject envelope{{QStringLiteral("ok"), true}, {QStringLiteral("data"), data}};
        if (!meta.isUndefined())
            envelope.insert(QStringLiteral("meta"), meta);
        // The service's "fail" control is used for a success: with status 200 it answers the path
        // with the given body, and `times` limits that to one request. The body goes as text, so
        // the envelope is serialised first.
        m_service->control(QStringLiteral("fail"), {{QStringLiteral("path"), path},
                                                    {QStringLiteral("status"), 200},
                                                    {QStringLiteral("times"), 1},
                                                    {QStringLiteral("body"), QString::fromUtf8(QJsonDocument(envelope).toJson())}});
    }

    // The parameter types turn a lambda into an Operation and a brace list into QueryItems, so the
    // rows need no casts.
    static void row(const char* name, Operation operation, const char* method, const char* path, QueryItems query)
    {
        QTest::newRow(name) << operation << QString::fromLatin1(method) << QString::fromUtf8(path) << query;
    }

private slots:
    void initTestCase() { m_service = startServiceForClients(); }
    void cleanupTestCase() { m_service.reset(); }
    void init()
    {
        // The service is reset first and the session opened last, as signing in needs both the
        // service and the new client's tokens. Tests count requests from here on, so neither step
        // may leave an entry among those seen.
        resetService(*m_service);
        m_client = std::make_unique<ClientHarness>();
        signIn();
    }
    void cleanup() { m_client.reset(); }

    void sendsOneRequestPerOperation_data()
    {
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QueryItems>("query");
        using R = std::shared_ptr<CatalogRepository>;
        row("home", [](R r) { return run(r->home(QStringLiteral("tablet"))); }, "GET", "/app/home", {{"platform", "tablet"}});
        row("post", [](R r) { return run(r->post(1003)); }, "GET", "/posts/1003", {});
        // An order of nullopt adds no item to the query, and the page size not given becomes 30.
        row("posts, nothing optional", [](R r) { return run(r->posts(std::nullopt, 2)); }, "GET", "/posts",
            {{"page", "2"}, {"per_page", "30"}});
        // An empty list of terms is treated like none: no empty `terms` item is sent.
        row("posts, empty terms", [](R r) { return run(r->posts(std::nullopt, 1, {})); }, "GET", "/posts",
            {{"page", "1"}, {"per_page", "30"}});
        // Terms are joined with a comma into one item. The order is the first argument, yet it is
        // expected after page and per_page, and the comparison minds positions.
        row("posts, order and terms",
            [](R r) { return run(r->posts(QStringLiteral("views"), 1, {QStringLiteral("category:501"), QStringLiteral("genre:201")})); },
            "GET", "/posts", {{"page", "1"}, {"per_page", "30"}, {"orderby", "views"}, {"terms", "category:501,genre:201"}});
        // An empty text is still a value inside the optional, so `orderby` is sent empty. Only
        // nullopt omits it.
        row("posts, empty order is sent", [](R r) { return run(r->posts(QString(), 1)); }, "GET", "/posts",
            {{"page", "1"}, {"per_page", "30"}, {"orderby", ""}});
        row("artists, archive", [](R r) { return run(r->artists(1, 60)); }, "GET", "/artists",
            {{"page", "1"}, {"per_page", "60"}});
        row("artists, popular", [](R r) { return run(r->artists(3, 30, QStringLiteral("views"))); }, "GET", "/artists",
            {{"page", "3"}, {"per_page", "30"}, {"orderby", "views"}});
        // The search text follows another rule than the order: an empty one is left out even
        // though the optional holds a value.
        row("artists, empty search", [](R r) { return run(r->artists(1, 40, std::nullopt, QString())); }, "GET", "/artists",
            {{"page", "1"}, {"per_page", "40"}});
        // The trailing space reaches the service, so the search text is not trimmed.
        row("artists, search", [](R r) { return run(r->artists(1, 40, std::nullopt, QStringLiteral("نوا "))); }, "GET",
            "/artists", {{"page", "1"}, {"per_page", "40"}, {"search", "نوا "}});
        row("artist", [](R r) { return run(r->artist(101)); }, "GET", "/artists/101", {});
        row("official playlist", [](R r) { return run(r->adminPlaylist(1501)); }, "GET", "/playlists/admin/1501", {});
        row("explore", [](R r) { return run(r->explore()); }, "GET", "/explore", {{"per_group", "12"}});
        row("terms", [](R r) { return run(r->terms(QStringLiteral("genre"))); }, "GET", "/taxonomies/genre/terms",
            {{"page", "1"}, {"per_page", "60"}});
        // The parent is sent only when given; the row above has the same path without it.
        row("children of a term", [](R r) { return run(r->terms(QStringLiteral("genre"), 201)); }, "GET",
            "/taxonomies/genre/terms", {{"page", "1"}, {"per_page", "60"}, {"parent", "201"}});
        row("term", [](R r) { return run(r->term(QStringLiteral("mood"), 302)); }, "GET", "/taxonomies/mood/terms/302", {});
        row("term detail", [](R r) { return run(r->termDetail(QStringLiteral("instrument"), 404)); }, "GET",
            "/taxonomies/instrument/terms/404/detail", {});
        // The arguments run id, kind, page, taxonomy, while the path puts the taxonomy before the
        // id and the kind goes into the query.
        row("term posts of a kind", [](R r) { return run(r->termKindPosts(201, QStringLiteral("albums"), 2, QStringLiteral("genre"))); },
            "GET", "/taxonomies/genre/terms/201/posts", {{"kind", "albums"}, {"page", "2"}, {"per_page", "30"}});
        row("recent searches", [](R r) { return run(r->recentSearches()); }, "GET", "/search/recent", {});
        // Clearing already returns a Task<>, so these two rows do without run().
        row("clear all recent searches", [](R r) { return r->clearRecentSearches(); }, "DELETE", "/search/recent", {});
        row("clear one recent search", [](R r) { return r->clearRecentSearches(QStringLiteral("مهتاب")); }, "DELETE",
            "/search/recent", {{"term", "مهتاب"}});
        row("search", [](R r) { return run(r->search(QStringLiteral("ab"), QStringLiteral("all"))); }, "GET", "/search",
            {{"q", "ab"}, {"type", "all"}, {"page", "1"}});
        row("trending", [](R r) { return run(r->trendingSearches()); }, "GET", "/search/trending", {});
        row("comments", [](R r) { return run(r->comments(QStringLiteral("releases"), 1701)); }, "GET",
            "/releases/1701/comments", {{"page", "1"}, {"per_page", "20"}});
        row("comments, page 3", [](R r) { return run(r->comments(QStringLiteral("releases"), 1701, 3)); }, "GET",
            "/releases/1701/comments", {{"page", "3"}, {"per_page", "20"}});
        // The text is not part of the query, which is expected empty. aCommentIsSentAsItsContent
        // checks the body.
        row("add a comment", [](R r) { return run(r->addComment(QStringLiteral("releases"), 1702, QStringLiteral(" سلام "))); },
            "POST", "/releases/1702/comments", {});
    }
    void sendsOneRequestPerOperation()
    {
        QFETCH(Operation, operation);
        QFETCH(QString, method);
        QFETCH(QString, path);
        QFETCH(QueryItems, query);
        await(operation(repository()));
        const QList<SeenRequest> seen = seenRequests(*m_service);
        // Exactly one request also rules out a repeated call or an extra one beside the operation.
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen[0].method, method);
        QCOMPARE(seen[0].path, path);
        // Compares the whole list, so an extra item, a duplicate or another order fails as well as
        // a wrong value.
        QCOMPARE(seen[0].query, query);
    }

    void aCommentIsSentAsItsContent()
    {
        await(repository()->addComment(QStringLiteral("releases"), 1702, QStringLiteral(" سلام\nدوباره ")));
        // Compares the whole object, so the body may hold no other key, and outer spaces and the
        // line break have to survive.
        QCOMPARE(seenRequests(*m_service).at(0).body, (QJsonObject{{QStringLiteral("content"), QStringLiteral(" سلام\nدوباره ")}}));
    }

    void textsArriveIntact_data()
    {
        QTest::addColumn<QString>("text");
        // Each character has a meaning in a query: a bare plus is decoded as a space, an ampersand
        // starts the next item and a percent sign starts an escape.
        QTest::newRow("plus, ampersand, percent") << QStringLiteral("C++ & ۱۰۰%");
        // Were the percent sign sent as typed, %41 would be decoded and the service would see "A =
        // A?".
        QTest::newRow("typed escape") << QStringLiteral("%41 = A?");
        // A bare # would start the fragment and cut the text to "a/b".
        QTest::newRow("slash and hash") << QStringLiteral("a/b#c");
    }
    void textsArriveIntact()
    {
        QFETCH(QString, text);
        const SearchResults results = await(repository()->search(text, QStringLiteral("all")));
        // The reply carries the query back, so this checks the text on its way in both directions.
        QCOMPARE(results.query, text);
        await(repository()->artists(1, 40, std::nullopt, text));
        await(repository()->posts(text, 1, {text}));
        const QList<SeenRequest> seen = seenRequests(*m_service);
        QCOMPARE(seen.size(), 3);
        // Positions follow the order of sending: q comes first in a search, the artists' search
        // follows page and per_page at 2, and the posts' orderby and terms stand at 2 and 3.
        // value() gives an empty pair beyond the end, so an absent item fails the comparison
        // instead of an assertion.
        QCOMPARE(seen[0].query.value(0).second, text);
        QCOMPARE(seen[1].query.value(2).second, text);
        QCOMPARE(seen[2].query.value(2).second, text);
        QCOMPARE(seen[2].query.value(3).second, text);
    }

    void namesThatCannotBePathSegmentsSendNothing_data()
    {
        QTest::addColumn<Operation>("operation");
        using R = std::shared_ptr<CatalogRepository>;
        // Operation is written out here because the stream operator would otherwise take the
        // lambda's own type, which does not match the column.
        QTest::newRow("taxonomy with a slash") << Operation([](R r) { return run(r->terms(QStringLiteral("a/b"))); });
        // The name has no literal slash, but %2F decodes to one, so escapes are refused too.
        QTest::newRow("encoded slash") << Operation([](R r) { return run(r->term(QStringLiteral("a%2Fb"), 3)); });
        // As a path segment, ".." means the parent and would lead to a different route.
        QTest::newRow("dot segment") << Operation([](R r) { return run(r->termDetail(QStringLiteral(".."), 3)); });
        QTest::newRow("upper case") << Operation([](R r) { return run(r->termKindPosts(3, QStringLiteral("songs"), 1, QStringLiteral("Genre"))); });
        QTest::newRow("empty") << Operation([](R r) { return run(r->terms(QString())); });
        // The question mark would end the path and start a query. The collection names of comments
        // are held to the same rule as taxonomies.
        QTest::newRow("collection with a query") << Operation([](R r) { return run(r->comments(QStringLiteral("releases?x=1"), 3)); });
        QTest::newRow("collection with a space") << Operation([](R r) { return run(r->addComment(QStringLiteral("re leases"), 3, QStringLiteral("x"))); });
    }
    void namesThatCannotBePathSegmentsSendNothing()
    {
        QFETCH(Operation, operation);
        // The operation is called inside the macro, so the exception counts whether it comes from
        // the call itself or from awaiting the task.
        QVERIFY_THROWS_EXCEPTION(InvalidPathName, await(operation(repository())));
        QVERIFY(seenRequests(*m_service).isEmpty());
    }

    void pagesTakeTheirCountersFromMeta_data()
    {
        QTest::addColumn<QJsonValue>("data");
        QTest::addColumn<QJsonValue>("meta");
        QTest::addColumn<int>("items");
        QTest::addColumn<qint64>("page");
        QTest::addColumn<qint64>("totalPages");
        QTest::addColumn<qint64>("total");
        // Two empty objects are enough, as each reads as a card of defaults and only their number
        // is checked.
        const QJsonObject two{{QStringLiteral("items"), QJsonArray{QJsonObject(), QJsonObject()}}};
        // Without meta the counters are page 1, one page in total and a total of 0, even though
        // two items arrived: the total is not derived from the list.
        QTest::newRow("no meta") << QJsonValue(two) << QJsonValue(QJsonValue::Undefined) << 2 << qint64(1) << qint64(1) << qint64(0);
        // Each counter falls back separately: the page is given here, while the other two keep
        // their defaults.
        QTest::newRow("page as a fraction")
            << QJsonValue(two) << QJsonValue(QJsonObject{{QStringLiteral("page"), 2.0}}) << 2 << qint64(2) << qint64(1) << qint64(0);
        // The fraction of 7.9 total pages is cut to 7.
        QTest::newRow("all counters")
            << QJsonValue(two)
            << QJsonValue(QJsonObject{{QStringLiteral("page"), 3}, {QStringLiteral("total_pages"), 7.9}, {QStringLiteral("total"), 130}})
            << 2 << qint64(3) << qint64(7) << qint64(130);
        QTest::newRow("no items") << QJsonValue(QJsonObject()) << QJsonValue(QJsonValue::Undefined) << 0 << qint64(1) << qint64(1) << qint64(0);
        // Data that is no object gives an empty page. An `items` that is no list is an error
        // instead, as repliesOfTheWrongShapeFail shows.
        QTest::newRow("data not an object") << QJsonValue(QJsonArray{1}) << QJsonValue(QJsonValue::Undefined) << 0 << qint64(1) << qint64(1) << qint64(0);
    }
    void pagesTakeTheirCountersFromMeta()
    {
        QFETCH(QJsonValue, data);
        QFETCH(QJsonValue, meta);
        QFETCH(int, items);
        QFETCH(qint64, page);
        QFETCH(qint64, totalPages);
        QFETCH(qint64, total);
        serveReply(QStringLiteral("/posts"), data, meta);
        // Page 1 is requested in every row, so the rows that expect 2 or 3 show that the page
        // comes from the reply and not from the argument.
        const Paged<PostCard> read = await(repository()->posts(std::nullopt, 1));
        QCOMPARE(read.items.size(), items);
        QCOMPARE(read.page, page);
        QCOMPARE(read.totalPages, totalPages);
        QCOMPARE(read.total, total);
    }

    void repliesOfTheWrongShapeFail_data()
    {
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonValue>("data");
        QTest::addColumn<QJsonValue>("meta");
        using R = std::shared_ptr<CatalogRepository>;
        // serveReply() leaves meta out for this value, so in the rows using it the failure can
        // come only from the data.
        const QJsonValue none = QJsonValue::Undefined;
        // The first item would read; the number after it fails the whole page instead of being
        // skipped.
        QTest::newRow("an item that is no object")
            << Operation([](R r) { return run(r->posts(std::nullopt, 1)); }) << "/posts"
            << QJsonValue(QJsonObject{{"items", QJsonArray{QJsonObject(), 3}}}) << none;
        QTest::newRow("items not a list") << Operation([](R r) { return run(r->artists(1, 30)); }) << "/artists"
                                          << QJsonValue(QJsonObject{{"items", QJsonObject()}}) << none;
        // The data is an empty object, which alone reads as an empty page, so the failure belongs
        // to the page given as text.
        QTest::newRow("page as text") << Operation([](R r) { return run(r->comments(QStringLiteral("releases"), 1701)); })
                                      << "/releases/1701/comments" << QJsonValue(QJsonObject()) << QJsonValue(QJsonObject{{"page", "2"}});
        QTest::newRow("sections not a list") << Operation([](R r) { return run(r->home(QStringLiteral("mobile"))); }) << "/app/home"
                                             << QJsonValue(QJsonObject{{"sections", "none"}}) << none;
        // The bad item sits inside a section's items, so the check reaches one level below the
        // list of sections.
        QTest::newRow("a home item that is no object")
            << Operation([](R r) { return run(r->home(QStringLiteral("mobile"))); }) << "/app/home"
            << QJsonValue(QJsonObject{{"sections", QJsonArray{QJsonObject{{"items", QJsonArray{1}}}}}}) << none;
        QTest::newRow("groups of the wrong kind") << Operation([](R r) { return run(r->explore()); }) << "/explore"
                                                  << QJsonValue(QJsonObject{{"groups", QJsonArray{"a"}}}) << none;
        QTest::newRow("term data a list") << Operation([](R r) { return run(r->term(QStringLiteral("genre"), 201)); })
                                          << "/taxonomies/genre/terms/201" << QJsonValue(QJsonArray{QJsonObject()}) << none;
        // A single term is required: an empty object fails here, while post() turns unsuitable
        // data into a post of defaults.
        QTest::newRow("term missing") << Operation([](R r) { return run(r->term(QStringLiteral("genre"), 201)); })
                                      << "/taxonomies/genre/terms/201" << QJsonValue(QJsonObject()) << none;
        // An approval flag without a comment is not enough, since the comment is what the caller
        // gets back.
        QTest::newRow("comment missing") << Operation([](R r) { return run(r->addComment(QStringLiteral("releases"), 1701, QStringLiteral("x"))); })
                                         << "/releases/1701/comments" << QJsonValue(QJsonObject{{"approved", true}}) << none;
        QTest::newRow("trending items no objects") << Operation([](R r) { return run(r->trendingSearches()); }) << "/search/trending"
                                                   << QJsonValue(QJsonObject{{"items", QJsonArray{"a"}}}) << none;
        QTest::newRow("recent items not a list") << Operation([](R r) { return run(r->recentSearches()); }) << "/search/recent"
                                                 << QJsonValue(QJsonObject{{"items", "a"}}) << none;
    }
    void repliesOfTheWrongShapeFail()
    {
        QFETCH(Operation, operation);
        QFETCH(QString, path);
        QFETCH(QJsonValue, data);
        QFETCH(QJsonValue, meta);
        serveReply(path, data, meta);
        QVERIFY_THROWS_EXCEPTION(JsonTypeError, await(operation(repository())));
    }

    void repliesReadLeniently()
    {
        // A post whose data is not an object is a post of defaults.
        serveReply(QStringLiteral("/posts/5"), QJsonArray());
        QCOMPARE(await(repository()->post(5)).postId, 0);
        // Recent searches in their text form, trending without empty terms.
        serveReply(QStringLiteral("/search/recent"), QJsonObject{{"items", QJsonArray{"a", 3, true}}});
        // Numbers and booleans become their text, 3 as "3" and true as "true", and keep their
        // places in the list.
        QCOMPARE(await(repository()->recentSearches()), (QStringList{"a", "3", "true"}));
        serveReply(QStringLiteral("/search/trending"),
                   QJsonObject{{"items", QJsonArray{QJsonObject{{"term", "x"}}, QJsonObject{{"term", ""}}, QJsonObject(), QJsonObject{{"term", 12}}}}});
        // Four entries give two terms: the empty one and the one without the key are dropped, and
        // the number 12 becomes "12".
        QCOMPARE(await(repository()->trendingSearches()), (QStringList{"x", "12"}));
        // A search whose data is not an object has no results.
        serveReply(QStringLiteral("/search"), QJsonValue(7));
        QVERIFY(await(repository()->search(QStringLiteral("ab"), QStringLiteral("all"))).isEmpty());
        // Lists of a term detail are strict, but a term that is not an object is none.
        serveReply(QStringLiteral("/taxonomies/genre/terms/201/detail"), QJsonObject{{"term", "genre"}, {"tracks", QJsonArray{QJsonObject()}}});
        const TermDetail detail = await(repository()->termDetail(QStringLiteral("genre"), 201));
        // The text "genre" is no object, so the term is absent, yet the rest of the detail is
        // still read: the one empty track counts.
        QVERIFY(!detail.term);
        QCOMPARE(detail.tracks.size(), 1);
    }

    void approvedOnlyWhenTrue_data()
    {
        QTest::addColumn<QJsonValue>("approved");
        QTest::addColumn<bool>("expected");
        QTest::newRow("true") << QJsonValue(true) << true;
        // Only a JSON true approves. The text "true" and the number 1 are read without an error
        // but count as not approved.
        QTest::newRow("text true") << QJsonValue("true") << false;
        QTest::newRow("one") << QJsonValue(1) << false;
        QTest::newRow("false") << QJsonValue(false) << false;
        QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << false;
    }
    void approvedOnlyWhenTrue()
    {
        QFETCH(QJsonValue, approved);
        QFETCH(bool, expected);
        QJsonObject data{{"comment", QJsonObject{{"id", 9}, {"content", "<b>x</b>"}}}};
        // The undefined value stands for an absent key, so nothing is inserted for it.
        if (!approved.isUndefined())
            data.insert(QStringLiteral("approved"), approved);
        serveReply(QStringLiteral("/releases/1701/comments"), data);
        const AddedComment added = await(repository()->addComment(QStringLiteral("releases"), 1701, QStringLiteral("x")));
        QCOMPARE(added.approved, expected);
        // The comment is read in every row, whatever the approval says.
        QCOMPARE(added.comment.id, 9);
    }

    void failuresOfTheServiceArriveAsApiException()
    {
        // The service answers with its own error envelope. Code and message are expected to reach
        // the exception unchanged, the message in the language it was sent in.
        failRoute(*m_service, QStringLiteral("/artists/101"), 404,
                  R"({"ok": false, "error": {"code": "not_found", "message": "خواننده پیدا نشد."}})");
        try {
            await(repository()->artist(101));
            // Reached only when nothing was thrown; without it a successful read would pass the
            // test unnoticed.
            QFAIL("the artist was read");
        } catch (const ApiException& error) {
            QCOMPARE(error.code(), QStringLiteral("not_found"));
            QCOMPARE(error.message(), QStringLiteral("خواننده پیدا نشد."));
        }
    }

    void readsTheDemoCatalog()
    {
        const auto catalog = repository();
        const PostDetail post = await(catalog->post(1001));
        QCOMPARE(post.postId, 1001);
        QVERIFY(!post.tracks.isEmpty());
        QVERIFY(!post.artists().isEmpty());
        const Paged<Artist> popular = await(catalog->artists(1, 30, QStringLiteral("views")));
        QCOMPARE(popular.items.size(), 30);
        QVERIFY(popular.totalPages >= 3);
        // Compares the first two artists only, enough to tell a descending order by views from an
        // ascending one unless they tie.
        QVERIFY(popular.items[0].views >= popular.items[1].views);
        const Paged<PostComment> comments = await(catalog->comments(QStringLiteral("releases"), 1701, 3));
        QCOMPARE(comments.page, 3);
        QCOMPARE(comments.totalPages, 3);
        QCOMPARE(comments.total, 45);
        // With the default of 20 per page, 45 comments make three pages of 20, 20 and 5, so the
        // last page holds 5.
        QCOMPARE(comments.items.size(), 5);
    }
};

// The class with Q_OBJECT is defined in this source file, so the moc output is included below it,
// where the class is already complete.
LIRAFON_TEST_MAIN(CatalogRepositoryTest)
#include "tst_catalog_repository.moc"
