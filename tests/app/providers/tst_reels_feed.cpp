// The reels feeds over the fake service: a feed's first page by its filter with its rows as a
// model, one feed per filter kept while nothing watches it, a rebuild from page 1 on every change
// of the signed-in user and on invalidation (and only then), and a failed first page as the
// holder's error; QML reaching an artist's feed by its key. Next pages, likes settled by the
// latest answer and kept in step with the liked feed, view reports and comment counts.
#include "test_users.h"
#include "../data/repositories/request_log.h"
#include "client_harness.h"
#include "test_environment.h"

#include "providers/auth_controller.h"
#include "providers/reels_feed_controller.h"
#include "core/network/api_exception.h"
#include "core/utils/uncaught_errors.h"
#include "await.h"
#include "qml_engine.h"

#include <QAbstractItemModelTester>

using namespace lirafon;
using namespace lirafon::test;

namespace {

// What happens to a feed that has already loaded. Only sameUserAgain is expected to leave it
// alone.
enum class Change { signIn, signOut, otherUser, sameUserAgain, invalidated };

// A reply envelope of the service around `data` (and `meta` when given).
QByteArray envelope(const QJsonValue& data, const QJsonObject& meta = {})
{
    // Without `meta` the reply has no paging at all, which aReplyWithoutPagingIsTheOnlyPage()
    // depends on.
    QJsonObject reply{{"ok", true}, {"data", data}};
    if (!meta.isEmpty())
        reply.insert("meta", meta);
    return QJsonDocument(reply).toJson(QJsonDocument::Compact);
}

// Carries just the fields the like tests look at. The same object is also parsed with
// Release::fromJson() to get the expected value of an untouched reel.
QJsonObject reelJson(qint64 id, bool isLiked, qint64 likes)
{
    return {{"id", id}, {"title", "ریل"}, {"is_liked", isLiked}, {"likes", likes}};
}

} // namespace

Q_DECLARE_METATYPE(Change)

class ReelsFeedTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<FakeServiceProcess> m_service;
    std::unique_ptr<ClientHarness> m_client;

    ProviderContainer& holders() { return *m_client->container; }

    // Counts the requests of all feeds together, whatever their filter. The path must match
    // exactly, so likes and view reports under "/releases/<id>/" aren't included.
    int feedRequests()
    {
        int count = 0;
        for (const SeenRequest& request : seenRequests(*m_service))
            count += request.path == u"/releases" ? 1 : 0;
        return count;
    }

    // The session is saved before the user is set: a change of user rebuilds the feeds being
    // watched, and their requests should find the tokens in place.
    void signInAs(qint64 id)
    {
        saveOpenedSession(*m_service, *m_client->tokens);
        holders().read(authProvider.notifier())->setUser(user(id));
    }

    // An empty `liked` selects the requests without that parameter, so the default leaves out
    // those of the liked feed; pass "1" to count them.
    int requestsTo(const QString& method, const QString& path, const QString& liked = {})
    {
        int count = 0;
        for (const SeenRequest& request : seenRequests(*m_service))
            count += request.method == method && request.path == path && valueOf(request.query, "liked") == liked ? 1 : 0;
        return count;
    }

    // Hands out shared ownership, so a coroutine given the pointer keeps the controller alive
    // while it is suspended.
    std::shared_ptr<ReelsFeedController> feedOf(const ReelsFilter& filter)
    {
        return holders().read(reelsFeedProvider(filter).notifier());
    }

    // The route answers the next `times` requests late, in the order released.
    void hold(const QString& path, int times) { m_service->control("hold", {{"path", path}, {"times", times}}); }
    // Lets the answers held on this path go. Tests first wait until the request shows in the log,
    // so that it is known to be the one being held.
    void release(const QString& path) { m_service->control("release", {{"path", path}}); }

    // Returns a copy, or a default Release when the feed doesn't have the reel. The feed must have
    // a value, so call settled() first.
    Release reelOf(const ReelsFilter& filter, qint64 id)
    {
        // Kept in a named variable so that the items stay alive for the whole loop.
        const AsyncValue<ReelsFeed> feed = holders().read(reelsFeedProvider(filter));
        for (const Release& reel : feed.value().items) {
            if (reel.id == id)
                return reel;
        }
        return {};
    }

    AsyncValue<ReelsFeed> settled(const ReelsFilter& filter)
    {
        // On failure the macro leaves with a bare `return`, which wouldn't compile in a function
        // that returns a value; the lambda takes it. After a timeout the current state is still
        // returned, so callers check hasValue() or hasError(). It waits for a build of the feed,
        // not for a next page, which shows only as loadingMore.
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
        // Attached before the first page is in, so filling the empty model is checked as well.
        QAbstractItemModelTester tester(controller->itemsModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        const AsyncValue<ReelsFeed> feed = settled(filter);
        QVERIFY(feed.hasValue());
        QCOMPARE(feed.value().items.size(), 1);
        QCOMPARE(feed.value().items.first().id, 1702);
        QVERIFY(!feed.value().hasMore);
        QVERIFY(!feed.value().loadingMore);
        QCOMPARE(controller->itemsModel()->rowCount(), 1);
        // Compares the whole query in order, so a parameter added to or moved in the feed's
        // request fails here.
        QCOMPARE(seenRequests(*m_service).last().query,
                 (QueryItems{{"page", "1"}, {"per_page", "20"}, {"artist", "104"}}));
        // Another filter is another feed.
        QCOMPARE(settled(ReelsFilter::all()).value().items.size(), 20);
        // One request for the artist and one for all reels; neither feed fetched the other again.
        QCOMPARE(feedRequests(), 2);
    }

    void aFeedIsKeptWhileNothingWatchesIt()
    {
        const ReelsFilter filter = ReelsFilter::ofArtist(101);
        {
            // The subscription lives only in this block, which leaves the feed unwatched
            // afterwards.
            const auto following = holders().listen(reelsFeedProvider(filter), [](const auto&) {});
            QVERIFY(settled(filter).hasValue());
        }
        // Gives a disposal put off to the event loop the chance to run. Without this turn the feed
        // could still be there merely because it hadn't been dropped yet.
        QCoreApplication::processEvents();
        const auto again = holders().listen(reelsFeedProvider(filter), [](const auto&) {});
        QVERIFY(settled(filter).hasValue());
        QCOMPARE(feedRequests(), 1);
    }

    void theFeedIsBuiltAgainOnAnotherUserOrInvalidation_data()
    {
        QTest::addColumn<Change>("change");
        // The number includes the first build: 2 means built again once, 1 means left alone.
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
        // The signing-in row has to start as a guest; the other rows need user 1 to be there
        // before the feed is built.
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
            // Not awaited, because what matters is the rebuild that the change of user sets off,
            // and the wait below covers it.
            detach(holders().read(authProvider.notifier())->signOut());
            break;
        case Change::otherUser:
            holders().read(authProvider.notifier())->setUser(user(2));
            break;
        case Change::sameUserAgain: {
            AppUser renamed = user(1);
            // The id stays the same and only the name differs, so the feed must depend on who the
            // user is and not on the whole record.
            renamed.displayName = QStringLiteral("نام تازه");
            holders().read(authProvider.notifier())->setUser(renamed);
            break;
        }
        case Change::invalidated:
            holders().invalidate(reelsFeedProvider(filter));
            break;
        }
        // With 1 request before the change and 2 after it this gives 2 - 1 + 1 = 2; with no new
        // request it gives 1.
        QTRY_COMPARE(feedRequests() - before + 1, requests);
        QVERIFY(settled(filter).hasValue());
        QCOMPARE(settled(filter).value().items.first().id, 1702);
        // Counted again after the feed has settled. In the row that expects no rebuild the wait
        // above passes at once, so this second look can catch a request that came a little later.
        QCOMPARE(feedRequests() - before + 1, requests);
        QCOMPARE(seenRequests(*m_service).last().query.first(), (std::pair<QString, QString>{"page", "1"}));
    }

    void qmlReachesAnArtistsFeedByItsKey()
    {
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
        // The count is -1 until the holder has a value, so waiting for 1 also waits for the page.
        QTRY_COMPARE(view->property("count").toInt(), 1);
        QCOMPARE(view->property("rows").value<QAbstractItemModel*>()->rowCount(), 1);
        // Read from C++ with the filter, this is the same holder QML reached through ReelsKeys, so
        // the two ways to write the key must agree.
        QCOMPARE(holders().read(reelsFeedProvider(ReelsFilter::ofArtist(104))).value().items.first().id, 1702);
    }

    void aLikeShowsAtOnceAndTheAnswerSettlesIt_data()
    {
        // The "AtOnce" columns are what the feed shows while the answer is held, the "After"
        // columns what it shows once the answer was read. `fails` tells whether toggleLike()
        // throws.
        QTest::addColumn<bool>("wasLiked");
        QTest::addColumn<qint64>("likesBefore");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("likedAtOnce");
        QTest::addColumn<qint64>("likesAtOnce");
        QTest::addColumn<bool>("likedAfter");
        QTest::addColumn<qint64>("likesAfter");
        QTest::addColumn<bool>("fails");
        const QByteArray liked = envelope(QJsonObject{{"is_liked", true}, {"likes", 8}});
        QTest::newRow("a like") << false << qint64(7) << 200 << liked << true << qint64(8) << true << qint64(8) << false;
        // The service's number replaces the one shown: 7 becomes 8 at once, then 12.9 is read as
        // 12, with the fraction cut off and not rounded.
        QTest::newRow("the service counts otherwise")
            << false << qint64(7) << 200 << envelope(QJsonObject{{"is_liked", true}, {"likes", 12.9}}) << true << qint64(8) << true << qint64(12) << false;
        // Taking one from 0 stays at 0 instead of going to -1.
        QTest::newRow("unliking at 0 likes shows 0")
            << true << qint64(0) << 200 << envelope(QJsonObject{{"is_liked", false}, {"likes", 0}}) << false << qint64(0) << false << qint64(0) << false;
        QTest::newRow("an answer without likes counts 0")
            << false << qint64(7) << 200 << envelope(QJsonObject{{"is_liked", true}}) << true << qint64(8) << true << qint64(0) << false;
        // The string "true" counts as not liked, so the reel goes from liked with 8 back to not
        // liked with 7, and this isn't an error.
        QTest::newRow("only JSON true is a like")
            << false << qint64(7) << 200 << envelope(QJsonObject{{"is_liked", "true"}, {"likes", 7}}) << true << qint64(8) << false << qint64(7) << false;
        // At kMostLikes the extra like isn't added, so the number can't run past the top of its
        // range.
        QTest::newRow("at the top of the range")
            << false << ReelsFeedController::kMostLikes << 200 << liked << true << ReelsFeedController::kMostLikes << true << qint64(8) << false;
        // 5 likes drop to 4 at once, and the refusal brings back both the flag and the 5.
        QTest::newRow("refused: back exactly as before") << true << qint64(5) << 403 << QByteArray() << false << qint64(4) << true << qint64(5) << true;
        // A missing count is read as 0, but a count sent as text makes the call throw and the like
        // is undone.
        QTest::newRow("a count of the wrong type: back as before")
            << false << qint64(7) << 200 << envelope(QJsonObject{{"is_liked", true}, {"likes", "8"}}) << true << qint64(8) << false << qint64(7) << true;
    }
    void aLikeShowsAtOnceAndTheAnswerSettlesIt()
    {
        QFETCH(bool, wasLiked);
        QFETCH(qint64, likesBefore);
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(bool, likedAtOnce);
        QFETCH(qint64, likesAtOnce);
        QFETCH(bool, likedAfter);
        QFETCH(qint64, likesAfter);
        QFETCH(bool, fails);
        signInAs(1);
        // The list is replaced by two reels: number 6 in the state of the row, and number 5 as a
        // neighbour that must not change.
        failRoute(*m_service, "/releases", 200,
                  envelope(QJsonObject{{"items", QJsonArray{reelJson(5, false, 1), reelJson(6, wasLiked, likesBefore)}}}));
        failRoute(*m_service, "/releases/6/like", status, answer);
        // Holding the answer makes the state in between visible; otherwise it might be settled
        // before the checks.
        hold("/releases/6/like", 1);
        const ReelsFilter all = ReelsFilter::all();
        const auto following = holders().listen(reelsFeedProvider(all), [](const auto&) {});
        QVERIFY(settled(all).hasValue());

        bool finished = false;
        QString refusal;
        // The lambda captures nothing and gets everything as arguments. The closure is destroyed
        // at the end of this statement while the coroutine is still suspended, so captures would
        // dangle, whereas arguments are copied into the coroutine's frame.
        [](std::shared_ptr<ReelsFeedController> feed, bool* finished, QString* refusal) -> QCoro::Task<> {
            try {
                co_await feed->toggleLike(6);
            } catch (const std::exception& error) {
                *refusal = QString::fromUtf8(error.what());
            }
            *finished = true;
        }(feedOf(all), &finished, &refusal);
        // No event loop has run since the call, so the new state must have been set before
        // toggleLike() first suspended.
        QCOMPARE(reelOf(all, 6).isLiked, likedAtOnce);
        QCOMPARE(reelOf(all, 6).likes, likesAtOnce);
        QTRY_COMPARE(requestsTo("POST", "/releases/6/like"), 1);
        release("/releases/6/like");
        QTRY_VERIFY(finished);
        QCOMPARE(reelOf(all, 6).isLiked, likedAfter);
        QCOMPARE(reelOf(all, 6).likes, likesAfter);
        QCOMPARE(reelOf(all, 5), Release::fromJson(reelJson(5, false, 1)));
        QCOMPARE(!refusal.isEmpty(), fails);
    }

    void theLatestTapOfAReelDecides()
    {
        signInAs(1);
        const ReelsFilter all = ReelsFilter::all();
        const auto following = holders().listen(reelsFeedProvider(all), [](const auto&) {});
        QVERIFY(settled(all).hasValue());
        const Release before = reelOf(all, 1702);
        // The first answer comes last: the service has counted both taps by then.
        hold("/releases/1702/like", 1);
        const auto feed = feedOf(all);
        lirafon::detach(feed->toggleLike(1702));
        // The first tap has to be at the service before the second is sent, or the hold could
        // catch the wrong one.
        QTRY_COMPARE(requestsTo("POST", "/releases/1702/like"), 1);
        // The second tap undoes the first, so once its answer is in, the reel is back where it
        // began.
        await(feed->toggleLike(1702));
        QCOMPARE(reelOf(all, 1702).isLiked, before.isLiked);
        QCOMPARE(reelOf(all, 1702).likes, before.likes);
        release("/releases/1702/like");
        // Another request after it proves the held answer has been read.
        await(holders().read(releaseRepositoryProvider)->reportView(1702));
        QTRY_COMPARE(requestsTo("POST", "/releases/1702/view"), 1);
        QCoreApplication::processEvents();
        // The answer just released belongs to the older tap and reports the opposite state.
        // Applying it would leave the reel showing a like that the service has already taken back.
        QCOMPARE(reelOf(all, 1702).isLiked, before.isLiked);
        QCOMPARE(reelOf(all, 1702).likes, before.likes);
    }

    void anAnswerFindsItsReelAfterAPageWasMerged()
    {
        signInAs(1);
        const ReelsFilter all = ReelsFilter::all();
        const auto following = holders().listen(reelsFeedProvider(all), [](const auto&) {});
        QVERIFY(settled(all).hasValue());
        const auto feed = feedOf(all);
        QAbstractItemModelTester tester(feed->itemsModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        hold("/releases/1705/like", 1);
        bool liked = false;
        [](std::shared_ptr<ReelsFeedController> feed, bool* liked) -> QCoro::Task<> {
            co_await feed->toggleLike(1705);
            *liked = true;
        }(feed, &liked);
        // The page is merged while the like is still waiting, so the items change between the tap
        // and its answer.
        await(feed->loadNextPage());
        QCOMPARE(settled(all).value().items.size(), 40);
        QTRY_COMPARE(requestsTo("POST", "/releases/1705/like"), 1);
        release("/releases/1705/like");
        QTRY_VERIFY(liked);
        const ReelsFeed shown = settled(all).value();
        QCOMPARE(shown.items.size(), 40);
        // The answer has to be written into the items as they are now, found by id. Putting back a
        // list remembered from before the tap would lose the 20 reels of the second page.
        QCOMPARE(shown.items.at(4).id, 1705);
        QVERIFY(shown.items.at(4).isLiked);
        // The like counts once: the answer sets the number and doesn't add to what was shown at
        // once.
        QCOMPARE(shown.items.at(4).likes, 7664 + 1);
        QCOMPARE(shown.items.at(20).id, 1721);
        QCOMPARE(feed->itemsModel()->rowCount(), 40);
    }

    void nextPagesComeOneAtATimeUpToTheLast()
    {
        const ReelsFilter all = ReelsFilter::all();
        const auto following = holders().listen(reelsFeedProvider(all), [](const auto&) {});
        // The service has 45 reels and sends 20 a page, so the feed grows 20, 40, 45 and ends at
        // page 3.
        QVERIFY(settled(all).value().hasMore);
        const auto feed = feedOf(all);
        QAbstractItemModelTester tester(feed->itemsModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Two calls in one turn ask once.
        lirafon::detach(feed->loadNextPage());
        // Set before the first call gives up control, which is what stops a second call in the
        // same turn.
        QVERIFY(settled(all).value().loadingMore);
        await(feed->loadNextPage());
        // The call that was held back may return before the page is in, so awaiting it isn't
        // enough.
        QTRY_VERIFY(!settled(all).value().loadingMore);
        QCOMPARE(feedRequests(), 2);
        QCOMPARE(settled(all).value().items.size(), 40);
        // The counter moves only when a page has been merged, so the failure below leaves it at 2
        // and the next call asks for page 3 again.
        QCOMPARE(feed->lastPage(), 2);
        // A failed page keeps the feed and the counter; the next call asks for it again.
        m_service->control("fail", {{"path", "/releases"}, {"status", 500}, {"times", 1}});
        await(feed->loadNextPage());
        QCOMPARE(settled(all).value().items.size(), 40);
        QVERIFY(!settled(all).value().loadingMore);
        QVERIFY(settled(all).value().hasMore);
        QCOMPARE(feed->lastPage(), 2);
        await(feed->loadNextPage());
        const ReelsFeed last = settled(all).value();
        QCOMPARE(last.items.size(), 45);
        QCOMPARE(last.items.last().id, 1745);
        QVERIFY(!last.hasMore);
        QCOMPARE(feed->lastPage(), 3);
        QCOMPARE(valueOf(seenRequests(*m_service).last().query, "page"), "3");
        // Page 1, page 2, page 3 failing and page 3 again make 4.
        QCOMPARE(feedRequests(), 4);
        // After the last page nothing is asked for.
        await(feed->loadNextPage());
        QCOMPARE(feedRequests(), 4);
    }

    void aReplyWithoutPagingIsTheOnlyPage()
    {
        // The reply has items but no `meta`. The feed must take that as the end and not go on
        // asking.
        failRoute(*m_service, "/releases", 200, envelope(QJsonObject{{"items", QJsonArray{reelJson(5, false, 1)}}}));
        const ReelsFilter all = ReelsFilter::all();
        const auto following = holders().listen(reelsFeedProvider(all), [](const auto&) {});
        QVERIFY(!settled(all).value().hasMore);
        await(feedOf(all)->loadNextPage());
        QCOMPARE(feedRequests(), 1);
    }

    void theLikedFeedFollowsLikes()
    {
        signInAs(1);
        const ReelsFilter all = ReelsFilter::all();
        const ReelsFilter liked = ReelsFilter::likedReels();
        const auto following = holders().listen(reelsFeedProvider(all), [](const auto&) {});
        const auto followingLiked = holders().listen(reelsFeedProvider(liked), [](const auto&) {});
        QVERIFY(settled(all).hasValue());
        // The first fetch of the liked feed, counted in the 3 below.
        QVERIFY(settled(liked).value().items.isEmpty());
        // A like elsewhere fetches the liked feed again from page 1.
        await(feedOf(all)->toggleLike(1703));
        await(feedOf(all)->toggleLike(1702));
        QTRY_COMPARE(settled(liked).value().items.size(), 2);
        // The newest like comes first: 1702 was liked after 1703.
        QCOMPARE(settled(liked).value().items.first().id, 1702);
        // The first fetch and one more after each of the two likes.
        QCOMPARE(requestsTo("GET", "/releases", "1"), 3);
        QCOMPARE(seenRequests(*m_service).last().query, (QueryItems{{"page", "1"}, {"per_page", "20"}, {"liked", "1"}}));
        // Unliking inside the liked feed takes the reel out once the service agrees.
        await(feedOf(liked)->toggleLike(1702));
        // Holds as soon as the call returns, with no wait, because the reel is removed from the
        // rows in place.
        QCOMPARE(settled(liked).value().items.size(), 1);
        QCOMPARE(settled(liked).value().items.first().id, 1703);
        // Still 3: a like changed in the liked feed itself doesn't fetch that feed again.
        QCOMPARE(requestsTo("GET", "/releases", "1"), 3);
        // The all-reels feed keeps what it showed until it is rebuilt.
        QVERIFY(reelOf(all, 1702).isLiked);
    }

    void aSignOutStartsOverDroppingAPageOnItsWay()
    {
        signInAs(1);
        const ReelsFilter all = ReelsFilter::all();
        const auto following = holders().listen(reelsFeedProvider(all), [](const auto&) {});
        QVERIFY(settled(all).hasValue());
        const auto feed = feedOf(all);
        QAbstractItemModelTester tester(feed->itemsModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Set once the first page is in, so the one hold falls on page 2 and the first page after
        // the sign-out isn't kept waiting.
        hold("/releases", 1);
        bool merged = false;
        [](std::shared_ptr<ReelsFeedController> feed, bool* merged) -> QCoro::Task<> {
            co_await feed->loadNextPage();
            *merged = true;
        }(feed, &merged);
        QTRY_COMPARE(feedRequests(), 2);
        detach(holders().read(authProvider.notifier())->signOut());
        // The third request is the rebuild, and it is answered while page 2 is still held.
        QTRY_COMPARE(feedRequests(), 3);
        QVERIFY(settled(all).hasValue());
        release("/releases");
        // The flag only says that loadNextPage() came to its end. The old page arrives after the
        // rebuild and must be dropped without an error.
        QTRY_VERIFY(merged);
        const ReelsFeed shown = settled(all).value();
        QCOMPARE(shown.items.size(), 20);
        QVERIFY(!shown.loadingMore);
        // A late page 2 that was merged would show here as 2, and the next call would then skip a
        // page.
        QCOMPARE(feed->lastPage(), 1);
        QCOMPARE(feed->itemsModel()->rowCount(), 20);
        QCOMPARE(valueOf(seenRequests(*m_service).last().query, "page"), "1");
    }

    void viewsAreReportedQuietly()
    {
        const ReelsFilter all = ReelsFilter::all();
        const auto following = holders().listen(reelsFeedProvider(all), [](const auto&) {});
        QVERIFY(settled(all).hasValue());
        QStringList uncaught;
        // Collects what would be reported as uncaught. The previous handler has to be put back
        // before the test ends, as this one refers to a local list.
        const auto previous = setUncaughtErrorHandler([&uncaught](const QString& message, const QString&) {
            uncaught.append(message);
            return true;
        });
        feedOf(all)->reportView(1702);
        // One report reaches the service and the other gets a 500. reportView() returns nothing to
        // await, so the failure could show only through the handler.
        failRoute(*m_service, "/releases/1703/view", 500);
        feedOf(all)->reportView(1703);
        QTRY_COMPARE(requestsTo("POST", "/releases/1703/view"), 1);
        QCOMPARE(requestsTo("POST", "/releases/1702/view"), 1);
        // Lets an error still on its way reach the handler before it is replaced.
        QCoreApplication::processEvents();
        setUncaughtErrorHandler(previous);
        QVERIFY2(uncaught.isEmpty(), qPrintable(uncaught.join('\n')));
        // The service counted the view that reached it.
        holders().invalidate(reelsFeedProvider(all));
        // The number comes from the service after a rebuild; the feed doesn't count views itself.
        QTRY_COMPARE(reelOf(all, 1702).views, 54082 + 1);
    }

    void aCommentCountChangesOnlyWhenItDiffers()
    {
        const ReelsFilter all = ReelsFilter::all();
        // Counts the notifications that listeners get, since each one may redraw the feed.
        int changes = 0;
        const auto following = holders().listen(reelsFeedProvider(all), [&changes](const auto&) { ++changes; });
        QVERIFY(settled(all).hasValue());
        // Taken after the first page, so the notifications of the loading don't count.
        const int before = changes;
        // Reel 1702 already has 4 comments, and 999 isn't in the feed; neither call may notify
        // anyone.
        feedOf(all)->setCommentCount(1702, 4);
        feedOf(all)->setCommentCount(999, 4);
        QCOMPARE(changes, before);
        feedOf(all)->setCommentCount(1702, 5);
        // Exactly one notification for the change from 4 to 5, and the other fields of the reel
        // stay as they were.
        QCOMPARE(changes, before + 1);
        QCOMPARE(reelOf(all, 1702).commentCount, 5);
        QCOMPARE(reelOf(all, 1702).title, QStringLiteral("پشت صحنهٔ باران دور"));
    }

    void aFailedFirstPageIsTheFeedsError()
    {
        // Set before the feed is followed, so that the very first request fails.
        failRoute(*m_service, QStringLiteral("/releases"), 500);
        const ReelsFilter filter = ReelsFilter::ofArtist(104);
        const auto following = holders().listen(reelsFeedProvider(filter), [](const auto&) {});
        QVERIFY(settled(filter).hasError());
        // The controller and its model exist even though the feed has no value, so a view can bind
        // to the empty rows.
        QCOMPARE(holders().read(reelsFeedProvider(filter).notifier())->itemsModel()->rowCount(), 0);
    }
};

LIRAFON_TEST_MAIN(ReelsFeedTest)
#include "tst_reels_feed.moc"
