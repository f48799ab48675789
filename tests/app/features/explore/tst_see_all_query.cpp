// What the see-all page asks for: the service's order for each source, the category as its one
// term, the request the post list then sends, and the page's chosen category.
#include "../../data/repositories/request_log.h"
#include "client_harness.h"

#include "providers/post_list_controller.h"
#include "features/explore/explore_texts.h"
#include "features/explore/see_all_query.h"
#include "features/explore/see_all_screen_state.h"

#include <QSignalSpy>

using namespace lirafon;
using namespace lirafon::test;

// Checks how a source and a category turn into a post list query, and what the service is then
// sent. Each table slot fetches the rows of its _data slot, builds a SeeAllQuery and follows it
// through list() and the post list provider to the service's request log. One service process is
// shared by the whole class, and init() resets it before each row, so a row can demand exactly one
// logged request. The last slot needs no service: it drives the page state alone.
class SeeAllQueryTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<FakeServiceProcess> m_service;

private slots:
    void initTestCase() { m_service = startServiceForClients(); }
    void cleanupTestCase() { m_service.reset(); }
    void init() { resetService(*m_service); }

    void listsInTheOrderOfItsSourceAndItsCategory_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QueryItems>("sent");
        // The expected request without a category. The order of the items matters: the test reads
        // orderby back with sent.at(2), and the whole list is compared item by item.
        const auto page = [](const char* orderby) {
            return QueryItems{{"page", "1"}, {"per_page", "30"}, {"orderby", orderby}};
        };
        QTest::newRow("no source") << "" << "" << page("date");
        QTest::newRow("newest") << "newest" << "" << page("date");
        QTest::newRow("views") << "views" << "" << page("views");
        QTest::newRow("popular") << "popular" << "" << page("views");
        QTest::newRow("most_popular") << "most_popular" << "" << page("views");
        QTest::newRow("comments") << "comments" << "" << page("comments");
        QTest::newRow("rand") << "rand" << "" << page("rand");
        QTest::newRow("random") << "random" << "" << page("rand");
        QTest::newRow("oldest") << "oldest" << "" << page("oldest");
        // A source that is not known falls back to date. The next row shows that the match is case
        // sensitive: "Popular" is not "popular", so it gets date and not views.
        QTest::newRow("an unknown source") << "trending" << "" << page("date");
        QTest::newRow("a case apart") << "Popular" << "" << page("date");
        // The term is appended after orderby, so category 501 sends page, per_page, orderby=views
        // and then terms=category:501.
        QTest::newRow("a category") << "popular" << "501" << page("views") + QueryItems{{"terms", "category:501"}};
    }

    void listsInTheOrderOfItsSourceAndItsCategory()
    {
        QFETCH(QString, source);
        QFETCH(QString, category);
        QFETCH(QueryItems, sent);
        const SeeAllQuery query{source, category};
        const PostListQuery list = query.list();
        QCOMPARE(list.orderby, std::optional(sent.at(2).second));
        QCOMPARE(list.terms, category.isEmpty() ? QStringList() : QStringList{"category:" + category});
        QCOMPARE(list.termKey, QString());
        QCOMPARE(list.kind, QString());

        // A new client for each row, so no list loaded by an earlier row can answer in place of
        // the service.
        ClientHarness client;
        const auto following = client.container->listen(postListProvider(list), [](const auto&) {});
        QVERIFY(QTest::qWaitFor([&] { return !client.container->read(postListProvider(list)).isLoading(); }, 15000));
        // Loading also ends when the request fails, so the value has to be checked apart from the
        // wait.
        QVERIFY(client.container->read(postListProvider(list)).hasValue());
        const QList<SeenRequest> seen = seenRequests(*m_service);
        // The provider is listened to once and read repeatedly with an equal query, yet one
        // request goes out.
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen.first().path, QStringLiteral("/posts"));
        QCOMPARE(seen.first().query, sent);
    }

    void equalWhenSourceAndCategoryAre_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("otherSource");
        QTest::addColumn<QString>("otherCategory");
        QTest::addColumn<bool>("equal");
        QTest::newRow("the same source and category") << "popular" << "12" << "popular" << "12" << true;
        QTest::newRow("all and a category") << "popular" << "" << "popular" << "12" << false;
        // Both sources send orderby=views, but equality looks at the source text and not at the
        // order it leads to.
        QTest::newRow("two sources of one order") << "popular" << "" << "views" << "" << false;
        QTest::newRow("nothing chosen") << "" << "" << "" << "" << true;
    }

    void equalWhenSourceAndCategoryAre()
    {
        QFETCH(QString, source);
        QFETCH(QString, category);
        QFETCH(QString, otherSource);
        QFETCH(QString, otherCategory);
        QFETCH(bool, equal);
        const SeeAllQuery one{source, category};
        const SeeAllQuery other{otherSource, otherCategory};
        QCOMPARE(one == other, equal);
        // Hashes are compared for equal queries only, since unequal ones may share a hash.
        if (equal)
            QCOMPARE(qHash(one), qHash(other));
        QHash<SeeAllQuery, int> seen{{one, 1}};
        QCOMPARE(seen.contains(other), equal);
    }

    void thePageStartsWithAllAndFollowsTheChosenChip()
    {
        SeeAllScreenState state;
        state.setSource(QStringLiteral("popular"));
        QCOMPARE(state.category(), QString());
        QCOMPARE(state.shownTitle(), QString::fromUtf8(explore_texts::kSeeAllTitle));
        state.setTitle(QStringLiteral("تازه‌ها"));
        QCOMPARE(state.shownTitle(), QStringLiteral("تازه‌ها"));

        // The spy is made after setSource(), so it counts only the changes that choose() causes.
        QSignalSpy changed(&state, &SeeAllScreenState::queryChanged);
        state.choose(QStringLiteral("12"));
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(state.query(), (SeeAllQuery{"popular", "12"}));
        QCOMPARE(state.property("list").value<PostListQuery>().terms, QStringList{"category:12"});
        // Choosing the chip that is already chosen emits nothing, so the count stays at 1.
        state.choose(QStringLiteral("12"));
        QCOMPARE(changed.size(), 1);
        // An empty category stands for "all": the source is kept and the list has no terms again.
        state.choose(QString());
        QCOMPARE(state.query(), (SeeAllQuery{"popular", ""}));
        QCOMPARE(state.property("list").value<PostListQuery>().terms, QStringList());
        QCOMPARE(changed.size(), 2);
    }
};

LIRAFON_TEST_MAIN(SeeAllQueryTest)
#include "tst_see_all_query.moc"
