// The catalog's long lists over the fake service, one table for the archive and popular artists,
// a post list and a reel's comments: the last page sends nothing, two calls in one turn send one
// request, a failed page keeps the list and is asked for again, a page that arrives after the list
// was rebuilt is dropped; the rows follow as inserted rows, and a rebuild resets them. Then the
// comments added by the user: approved, waiting for approval, before the first page and while a
// next page loads.
#include "../data/repositories/request_log.h"
#include "client_harness.h"
#include "test_environment.h"

#include "providers/comments_controller.h"
#include "providers/paged_artists_controller.h"
#include "providers/post_list_controller.h"
#include "core/network/api_exception.h"

#include "qml_engine.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

using namespace lirafon;
using namespace lirafon::test;

namespace {

// A snapshot of a list's numbers at one moment, so a test can compare them before and after a
// step. The fields are plain copies and don't follow later changes.
struct Counters {
    qint64 page = 0;
    qint64 totalPages = 0;
    int count = 0;
    bool loadingMore = false;
};

// One of the long lists, reached through its holder.
struct PagedList {
    // Also the key for pagesAsked(): only requests on exactly this path count as the list's own.
    QString path;        // what its requests ask for
    QString pageSize;    // per_page
    // The subscription this returns has to be kept for as long as the list should stay watched;
    // open() stores it in m_following.
    std::function<ProviderSubscription(ProviderContainer&)> follow;
    std::function<QCoro::Task<>(ProviderContainer&)> loadMore;
    std::function<void(ProviderContainer&)> invalidate;
    std::function<bool(ProviderContainer&)> loaded;
    std::function<Counters(ProviderContainer&)> counters;
    std::function<QAbstractItemModel*(ProviderContainer&)> items;
};

// Builds the same set of operations for any paged holder. The lambdas copy `holder` and take the
// container as an argument, because the table is filled before init() makes the client of each
// row.
template<class Target>
PagedList pagedList(Target holder, QString path, QString pageSize)
{
    PagedList list;
    list.path = std::move(path);
    list.pageSize = std::move(pageSize);
    list.follow = [holder](ProviderContainer& holders) { return holders.listen(holder, [](const auto&) {}); };
    list.loadMore = [holder](ProviderContainer& holders) { return holders.read(holder.notifier())->loadNextPage(); };
    list.invalidate = [holder](ProviderContainer& holders) { holders.invalidate(holder); };
    // Both conditions are needed: a first page that failed also stops loading, but leaves no value
    // to read.
    list.loaded = [holder](ProviderContainer& holders) {
        const auto state = holders.read(holder);
        return !state.isLoading() && state.hasValue();
    };
    list.counters = [holder](ProviderContainer& holders) {
        const auto current = holders.read(holder);
        const auto& state = current.value();
        bool loadingMore = false;
        // Not every list state has to have a loadingMore field. For one without it this branch is
        // dropped at compile time and the counter stays false, so the checks on loadingMore prove
        // nothing for that list.
        if constexpr (requires { state.loadingMore; })
            loadingMore = state.loadingMore;
        return Counters{state.page, state.totalPages, int(state.items.size()), loadingMore};
    };
    list.items = [holder](ProviderContainer& holders) { return holders.read(holder.notifier())->itemsModel(); };
    return list;
}

PagedList archive()
{
    return pagedList(artistArchiveProvider, QStringLiteral("/artists"), QStringLiteral("60"));
}
PagedList popular()
{
    // Shares its path with archive() and differs in the page size. pagesAsked() can't tell the two
    // apart, so a test should open only one of them per row.
    return pagedList(popularArtistsProvider, QStringLiteral("/artists"), QStringLiteral("30"));
}
PagedList posts()
{
    return pagedList(postListProvider(PostListQuery()), QStringLiteral("/posts"), QStringLiteral("30"));
}
PagedList comments()
{
    // The target here and kReel must stay equal: the comment tests open the list through this
    // function and then read the holder through kReel.
    return pagedList(commentsProvider(CommentsTarget{1701, QStringLiteral("releases")}), QStringLiteral("/releases/1701/comments"),
                     QStringLiteral("20"));
}

const CommentsTarget kReel{1701, QStringLiteral("releases")};

} // namespace

// Has to stand at global scope, outside the unnamed namespace, since the macro specializes a
// template of Qt's.
Q_DECLARE_METATYPE(PagedList)

class PagedListsTest : public QObject {
    Q_OBJECT

private:
    // The members are declared so that destruction in reverse order is right: the tester and the
    // subscription go before the client whose container they use, and the client goes before the
    // service.
    std::unique_ptr<FakeServiceProcess> m_service;
    std::unique_ptr<ClientHarness> m_client;
    std::optional<ProviderSubscription> m_following;
    std::unique_ptr<QAbstractItemModelTester> m_tester;

    // The reference is good only until cleanup(), as every test row gets a new container.
    ProviderContainer& holders() { return *m_client->container; }

    // The pages the service was asked for on the list's path.
    QStringList pagesAsked(const PagedList& list)
    {
        // The values come in the order of the log, so {"1", "2", "2"} reads as page 1, then page 2
        // asked for twice. Requests with another method on the same path are left out.
        QStringList pages;
        for (const SeenRequest& request : seenRequests(*m_service)) {
            if (request.method != u"GET" || request.path != list.path)
                continue;
            for (const auto& [key, value] : request.query) {
                if (key == u"page")
                    pages.append(value);
            }
        }
        return pages;
    }

    // Following the holder starts the first page. The tester is attached only once that page is
    // in, and from then on it checks each change of the model and reports a broken one as a test
    // failure.
    void open(const PagedList& list)
    {
        m_following = list.follow(holders());
        QTRY_VERIFY(list.loaded(holders()));
        m_tester = std::make_unique<QAbstractItemModelTester>(list.items(holders()),
                                                              QAbstractItemModelTester::FailureReportingMode::QtTest);
    }

    void loadMoreAndSettle(const PagedList& list)
    {
        // Returns when the task has finished, so the counters can be compared right after it
        // without polling.
        await(list.loadMore(holders()));
    }

    void signIn()
    {
        saveOpenedSession(*m_service, *m_client->tokens);
    }

    // The rows shared by the table tests; a list added here runs through all of them.
    static void lists()
    {
        QTest::addColumn<PagedList>("list");
        QTest::newRow("artist archive") << archive();
        QTest::newRow("popular artists") << popular();
        QTest::newRow("post list") << posts();
        QTest::newRow("comments") << comments();
    }

private slots:
    void initTestCase() { m_service = startServiceForClients(); }
    void cleanupTestCase() { m_service.reset(); }
    void init()
    {
        // The tests compare the exact pages asked for, so the request log must start empty for
        // each row although the service process is shared by the whole class.
        resetService(*m_service);
        m_client = std::make_unique<ClientHarness>();
    }
    void cleanup()
    {
        // The tester watches a model that belongs to the container, and the subscription points
        // into it as well, so both go before the client.
        m_tester.reset();
        m_following.reset();
        m_client.reset();
    }

    void pagesAppendUpToTheLast_data() { lists(); }
    void pagesAppendUpToTheLast()
    {
        QFETCH(PagedList, list);
        open(list);
        QAbstractItemModel* rows = list.items(holders());
        // The spies start after open(), so the rows of the first page count neither as a reset nor
        // as an insertion.
        QSignalSpy resets(rows, &QAbstractItemModel::modelReset);
        QSignalSpy inserted(rows, &QAbstractItemModel::rowsInserted);
        const Counters first = list.counters(holders());
        QCOMPARE(first.page, 1);
        // With a single page the loop below wouldn't run and the test would pass without loading
        // anything.
        QVERIFY(first.totalPages >= 2);
        QCOMPARE(rows->rowCount(), first.count);
        while (list.counters(holders()).page < list.counters(holders()).totalPages)
            loadMoreAndSettle(list);
        const Counters last = list.counters(holders());
        QCOMPARE(rows->rowCount(), last.count);
        QCOMPARE(resets.count(), 0);
        // One insertion for each page after the first: a list of 3 pages gives 2.
        QCOMPARE(inserted.count(), int(last.totalPages - 1));
        QVERIFY(!last.loadingMore);

        // On the last page nothing more is asked for.
        const int asked = int(pagesAsked(list).size());
        loadMoreAndSettle(list);
        QCOMPARE(pagesAsked(list).size(), asked);
        // The call on the last page sent nothing, so the last request is still the one for the
        // final page. Its query holds page at index 0 and per_page at index 1.
        QCOMPARE(seenRequests(*m_service).last().query.value(1), (std::pair{QStringLiteral("per_page"), list.pageSize}));
    }

    void twoCallsInOneTurnSendOneRequest_data() { lists(); }
    void twoCallsInOneTurnSendOneRequest()
    {
        QFETCH(PagedList, list);
        open(list);
        // A QCoro task runs at once up to its first suspension, so page 2 is already on its way
        // when the second call is made. Nothing is awaited between the two.
        QCoro::Task<> first = list.loadMore(holders());
        QCoro::Task<> second = list.loadMore(holders());
        await(std::move(second));
        await(std::move(first));
        QCOMPARE(pagesAsked(list), (QStringList{"1", "2"}));
        QCOMPARE(list.counters(holders()).page, 2);
    }

    void aFailedPageKeepsTheListAndIsAskedForAgain_data() { lists(); }
    void aFailedPageKeepsTheListAndIsAskedForAgain()
    {
        QFETCH(PagedList, list);
        open(list);
        const Counters first = list.counters(holders());
        // Set after open(), so the single failure hits page 2 and not the first page.
        m_service->control(QStringLiteral("fail"), {{QStringLiteral("path"), list.path}, {QStringLiteral("status"), 500},
                                                     {QStringLiteral("times"), 1}});
        // The failure doesn't come out of the task, or await() would throw here; the list just
        // stays on page 1 with the flag cleared.
        loadMoreAndSettle(list);
        const Counters kept = list.counters(holders());
        QCOMPARE(kept.page, 1);
        QCOMPARE(kept.count, first.count);
        QVERIFY(!kept.loadingMore);
        // Matters for the comments row only: a failed next page must not become the holder's
        // error. The comments holder is read in the other rows too, but pagesAsked() filters by
        // path, so that doesn't disturb their counts.
        QVERIFY(!holders().read(commentsProvider(kReel)).hasError() || list.path != u"/releases/1701/comments");
        loadMoreAndSettle(list);
        QCOMPARE(pagesAsked(list), (QStringList{"1", "2", "2"}));
        QCOMPARE(list.counters(holders()).page, 2);
        QCOMPARE(list.items(holders())->rowCount(), list.counters(holders()).count);
    }

    void aPageArrivingAfterARebuildIsDropped_data() { lists(); }
    void aPageArrivingAfterARebuildIsDropped()
    {
        QFETCH(PagedList, list);
        open(list);
        const Counters first = list.counters(holders());
        QAbstractItemModel* rows = list.items(holders());
        QSignalSpy resets(rows, &QAbstractItemModel::modelReset);
        m_service->control(QStringLiteral("delay"), {{QStringLiteral("path"), list.path}, {QStringLiteral("ms"), 400},
                                                      {QStringLiteral("times"), 1}});
        QCoro::Task<> late = list.loadMore(holders());
        // Page 2 must have reached the service before the rebuild. Otherwise the one delay could
        // fall on the rebuilt first page instead.
        QTRY_COMPARE(pagesAsked(list).size(), 2);
        list.invalidate(holders());
        await(std::move(late));
        QTRY_VERIFY(list.loaded(holders()));
        const Counters rebuilt = list.counters(holders());
        QCOMPARE(rebuilt.page, 1);
        QCOMPARE(rebuilt.count, first.count);
        QVERIFY(!rebuilt.loadingMore);
        // The final "1" is the rebuild. The late page 2 was answered but left no trace in the
        // counters or the rows.
        QCOMPARE(pagesAsked(list), (QStringList{"1", "2", "1"}));
        // `rows` was fetched before the invalidation, so this also shows that the model object
        // survives a rebuild and views can stay attached to it.
        QCOMPARE(resets.count(), 1);
        QCOMPARE(rows->rowCount(), first.count);

        // The rebuilt list pages on.
        loadMoreAndSettle(list);
        QCOMPARE(list.counters(holders()).page, 2);
    }

    void anApprovedCommentGoesFirst()
    {
        signIn();
        open(comments());
        QSignalSpy inserted(comments().items(holders()), &QAbstractItemModel::rowsInserted);
        const PagedState<PostComment> before = holders().read(commentsProvider(kReel)).value();
        QCOMPARE(before.total, 45);
        QVERIFY(await(holders().read(commentsProvider(kReel).notifier())->addComment(QStringLiteral("چه صدایی!"))));
        const PagedState<PostComment> after = holders().read(commentsProvider(kReel)).value();
        QCOMPARE(after.items.size(), before.items.size() + 1);
        QCOMPARE(after.items.first().content, QStringLiteral("چه صدایی!"));
        QCOMPARE(after.total, 46);
        QCOMPARE(inserted.count(), 1);
        // Argument 1 of rowsInserted is the first new row, here the top of the list.
        QCOMPARE(inserted.at(0).at(1).toInt(), 0);
    }

    void aCommentAwaitingApprovalChangesNothing()
    {
        signIn();
        open(comments());
        const PagedState<PostComment> before = holders().read(commentsProvider(kReel)).value();
        // The service answers a text with a link as waiting for approval, which addComment()
        // returns as false.
        QVERIFY(!await(holders().read(commentsProvider(kReel).notifier())->addComment(QStringLiteral("ببینید: https://example.com"))));
        QCOMPARE(holders().read(commentsProvider(kReel)).value(), before);
    }

    void aCommentBeforeTheFirstPageChangesNothing()
    {
        signIn();
        m_service->control(QStringLiteral("delay"), {{QStringLiteral("path"), QStringLiteral("/releases/1701/comments")},
                                                      {QStringLiteral("ms"), 400}, {QStringLiteral("times"), 1}});
        // Follows the holder directly, since open() would wait for the page that must still be
        // missing here.
        m_following = holders().listen(commentsProvider(kReel), [](const auto&) {});
        const bool approved = await(holders().read(commentsProvider(kReel).notifier())->addComment(QStringLiteral("اولین!")));
        QVERIFY(approved);
        // The comment was approved, yet there is no list to put it into, and it must not create
        // one of a single item.
        QVERIFY(!holders().read(commentsProvider(kReel)).hasValue());
        QTRY_VERIFY(comments().loaded(holders()));
        QCOMPARE(holders().read(commentsProvider(kReel)).value().page, 1);
    }

    void aCommentDuringANextPageStaysAndThePageComesOnce()
    {
        signIn();
        open(comments());
        const PagedState<PostComment> first = holders().read(commentsProvider(kReel)).value();
        m_service->control(QStringLiteral("delay"), {{QStringLiteral("path"), QStringLiteral("/releases/1701/comments")},
                                                      {QStringLiteral("ms"), 400}, {QStringLiteral("times"), 1}});
        QCoro::Task<> nextPage = comments().loadMore(holders());
        // Once the page request is at the service it has used up the one delay, so the comment is
        // answered first.
        QTRY_COMPARE(pagesAsked(comments()).size(), 2);
        QVERIFY(await(holders().read(commentsProvider(kReel).notifier())->addComment(QStringLiteral("در میانه"))));
        const PagedState<PostComment> during = holders().read(commentsProvider(kReel)).value();
        QCOMPARE(during.items.first().content, QStringLiteral("در میانه"));
        QVERIFY(during.loadingMore);
        // A call now is still held back by the page in flight.
        await(comments().loadMore(holders()));
        await(std::move(nextPage));
        const PagedState<PostComment> after = holders().read(commentsProvider(kReel)).value();
        QCOMPARE(pagesAsked(comments()), (QStringList{"1", "2"}));
        QCOMPARE(after.page, 2);
        QVERIFY(!after.loadingMore);
        QCOMPARE(after.items.first().content, QStringLiteral("در میانه"));
        // With a first page of 20 this is 1 + 20 + 20 = 41; a page merged twice would show as 61.
        QCOMPARE(after.items.size(), 1 + first.items.size() + 20);
        QCOMPARE(comments().items(holders())->rowCount(), after.items.size());
    }

    void qmlReachesAListByItsKeyAndRows()
    {
        QmlHarness qml(holders());
        const std::unique_ptr<QObject> view = qml.create(R"(
import QtQml
import Lirafon.Core
import Lirafon.Data
QtObject {
    readonly property Holder list: Holder {
        provider: "postListProvider"
        key: CatalogKeys.postList(null, ["category:501"], "", "")
    }
    readonly property var rows: list.controller ? list.controller.items : null
    readonly property var page: list.value
    readonly property HolderModel terms: HolderModel { provider: "termsProvider"; key: "mood" }
}
)");
        QVERIFY(view);
        // `rows` is null until the holder has its controller, and empty until the page is in,
        // hence the two waits.
        QTRY_VERIFY(view->property("rows").value<QAbstractItemModel*>());
        QTRY_VERIFY(view->property("rows").value<QAbstractItemModel*>()->rowCount() > 0);
        const QVariant page = view->property("page");
        // QML gets the counters as a PageInfo value, while the rows are reached only through the
        // model.
        QCOMPARE(page.metaType(), QMetaType::fromType<PageInfo>());
        QCOMPARE(page.value<PageInfo>().count, view->property("rows").value<QAbstractItemModel*>()->rowCount());
        QCOMPARE(seenRequests(*m_service).value(0).query.value(2), (std::pair{QStringLiteral("terms"), QStringLiteral("category:501")}));
        auto* terms = qvariant_cast<QObject*>(view->property("terms"));
        QTRY_COMPARE(terms->property("model").value<QAbstractItemModel*>()->rowCount(), 6);
    }

    void addingFailsWithTheServicesMessage()
    {
        // There is no signIn() here, so the comment is sent by a guest and refused. The state
        // compared below must be untouched, so nothing may be shown ahead of the answer.
        open(comments());
        const PagedState<PostComment> before = holders().read(commentsProvider(kReel)).value();
        QVERIFY_THROWS_EXCEPTION(ApiException, await(holders().read(commentsProvider(kReel).notifier())->addComment(QStringLiteral("مهمان"))));
        QCOMPARE(holders().read(commentsProvider(kReel)).value(), before);
    }
};

LIRAFON_TEST_MAIN(PagedListsTest)
#include "tst_paged_lists.moc"
