// The reels feeds over the fake service: a feed's first page by its filter with its rows as a
// model, one feed per filter kept while nothing watches it, a rebuild from page 1 on every change
// of the signed-in user and on invalidation (and only then), and a failed first page as the
// holder's error; QML reaching an artist's feed by its key.
#include "test_users.h"
#include "../data/repositories/request_log.h"
#include "client_harness.h"
#include "test_environment.h"

#include "providers/auth_controller.h"
#include "providers/reels_feed_controller.h"
#include "core/utils/uncaught_errors.h"
#include "app_holders.h"
#include "qml_engine.h"

#include <QAbstractItemModelTester>

using namespace lirafon;
using namespace lirafon::test;

namespace {

enum class Change { signIn, signOut, otherUser, sameUserAgain, invalidated };

} // namespace

Q_DECLARE_METATYPE(Change)

class ReelsFeedTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<FakeServiceProcess> m_service;
    std::unique_ptr<ClientHarness> m_client;

    ProviderContainer& holders() { return *m_client->container; }

    int feedRequests()
    {
        int count = 0;
        for (const SeenRequest& request : seenRequests(*m_service))
            count += request.path == u"/releases" ? 1 : 0;
        return count;
    }

    void signInAs(qint64 id)
    {
        saveOpenedSession(*m_service, *m_client->tokens);
        holders().read(authProvider.notifier())->setUser(user(id));
    }

    AsyncValue<ReelsFeed> settled(const ReelsFilter& filter)
    {
        [&] { QTRY_VERIFY_WITH_TIMEOUT(!holders().read(reelsFeedProvider(filter)).isLoading(), 15000); }();
        return holders().read(reelsFeedProvider(filter));
    }

private slots:
    void initTestCase() { m_service = startServiceForClients(); }
    void cleanupTestCase() { m_service.reset(); }
    void init()
    {
        resetService(*m_service);
        m_client = std::make_unique<ClientHarness>();
    }
    void cleanup() { m_client.reset(); }

    void anArtistsFeedShowsTheirFirstPage()
    {
        const ReelsFilter filter = ReelsFilter::ofArtist(104);
        const auto following = holders().listen(reelsFeedProvider(filter), [](const auto&) {});
        const auto controller = holders().read(reelsFeedProvider(filter).notifier());
        QAbstractItemModelTester tester(controller->itemsModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        const AsyncValue<ReelsFeed> feed = settled(filter);
        QVERIFY(feed.hasValue());
        QCOMPARE(feed.value().items.size(), 1);
        QCOMPARE(feed.value().items.first().id, 1702);
        QVERIFY(!feed.value().hasMore);
        QVERIFY(!feed.value().loadingMore);
        QCOMPARE(controller->itemsModel()->rowCount(), 1);
        QCOMPARE(seenRequests(*m_service).last().query,
                 (QueryItems{{"page", "1"}, {"per_page", "20"}, {"artist", "104"}}));
        // Another filter is another feed.
        QCOMPARE(settled(ReelsFilter::all()).value().items.size(), 10);
        QCOMPARE(feedRequests(), 2);
    }

    void aFeedIsKeptWhileNothingWatchesIt()
    {
        const ReelsFilter filter = ReelsFilter::ofArtist(101);
        {
            const auto following = holders().listen(reelsFeedProvider(filter), [](const auto&) {});
            QVERIFY(settled(filter).hasValue());
        }
        QCoreApplication::processEvents();
        const auto again = holders().listen(reelsFeedProvider(filter), [](const auto&) {});
        QVERIFY(settled(filter).hasValue());
        QCOMPARE(feedRequests(), 1);
    }

    void theFeedIsBuiltAgainOnAnotherUserOrInvalidation_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<int>("requests");
        QTest::newRow("signing in") << Change::signIn << 2;
        QTest::newRow("signing out") << Change::signOut << 2;
        QTest::newRow("another user") << Change::otherUser << 2;
        QTest::newRow("the same user's record again") << Change::sameUserAgain << 1;
        QTest::newRow("invalidated") << Change::invalidated << 2;
    }
    void theFeedIsBuiltAgainOnAnotherUserOrInvalidation()
    {
        QFETCH(Change, change);
        QFETCH(int, requests);
        if (change != Change::signIn)
            signInAs(1);
        const ReelsFilter filter = ReelsFilter::ofArtist(104);
        const auto following = holders().listen(reelsFeedProvider(filter), [](const auto&) {});
        QVERIFY(settled(filter).hasValue());
        const int before = feedRequests();
        switch (change) {
        case Change::signIn:
            signInAs(1);
            break;
        case Change::signOut:
            detach(holders().read(authProvider.notifier())->signOut());
            break;
        case Change::otherUser:
            holders().read(authProvider.notifier())->setUser(user(2));
            break;
        case Change::sameUserAgain: {
            AppUser renamed = user(1);
            renamed.displayName = QStringLiteral("نام تازه");
            holders().read(authProvider.notifier())->setUser(renamed);
            break;
        }
        case Change::invalidated:
            holders().invalidate(reelsFeedProvider(filter));
            break;
        }
        QTRY_COMPARE(feedRequests() - before + 1, requests);
        QVERIFY(settled(filter).hasValue());
        QCOMPARE(settled(filter).value().items.first().id, 1702);
        QCOMPARE(feedRequests() - before + 1, requests);
        QCOMPARE(seenRequests(*m_service).last().query.first(), (std::pair<QString, QString>{"page", "1"}));
    }

    void qmlReachesAnArtistsFeedByItsKey()
    {
        registerAllHolders();
        QmlHarness qml(holders());
        const std::unique_ptr<QObject> view = qml.create(R"(
import QtQml
import Lirafon.Core
import Lirafon.Data
QtObject {
    readonly property Holder feed: Holder { provider: "reelsFeedProvider"; key: ReelsKeys.artist(104) }
    readonly property var rows: feed.controller ? feed.controller.items : null
    readonly property int count: feed.value ? feed.value.count : -1
}
)");
        QVERIFY(view);
        QTRY_COMPARE(view->property("count").toInt(), 1);
        QCOMPARE(view->property("rows").value<QAbstractItemModel*>()->rowCount(), 1);
        QCOMPARE(holders().read(reelsFeedProvider(ReelsFilter::ofArtist(104))).value().items.first().id, 1702);
    }

    void aFailedFirstPageIsTheFeedsError()
    {
        failRoute(*m_service, QStringLiteral("/releases"), 500);
        const ReelsFilter filter = ReelsFilter::ofArtist(104);
        const auto following = holders().listen(reelsFeedProvider(filter), [](const auto&) {});
        QVERIFY(settled(filter).hasError());
        QCOMPARE(holders().read(reelsFeedProvider(filter).notifier())->itemsModel()->rowCount(), 0);
    }
};

LIRAFON_TEST_MAIN(ReelsFeedTest)
#include "tst_reels_feed.moc"
