// The support holders over the fake service: marking notifications read (at once, one request,
// nothing for what is already read, unknown or not loaded; a failure brings back exactly the
// state before it, even one changed meanwhile), refreshing (a failure leaves no count), the
// user's lists fetched anew for another user, and a ticket and the subjects kept across users.
#include "test_users.h"
#include "../data/repositories/request_log.h"
#include "client_harness.h"
#include "test_environment.h"

#include "providers/auth_controller.h"
#include "providers/notifications_controller.h"
#include "providers/support_providers.h"
#include "core/utils/uncaught_errors.h"

using namespace lirafon;
using namespace lirafon::test;

// Runs the notification, ticket and device holders of a real client against one fake service
// process, and checks both the state they show and the requests the service has logged. The
// process lasts for the whole class, while init() resets it and builds a new client signed in as
// user 1 before each test. Many tests hold a route, act, look at the state while the reply is
// outstanding, then release it. Where a test expects no request, roundTrip() comes before the
// count, so that a stray one would have arrived.
class SupportHoldersTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<FakeServiceProcess> m_service;
    std::unique_ptr<ClientHarness> m_client;
    // Kept until cleanup(), so that what a test listens to stays followed for as long as it runs.
    std::vector<ProviderSubscription> m_following;

    ProviderContainer& holders() { return *m_client->container; }
    std::shared_ptr<NotificationsController> controller() { return holders().read(notificationsProvider.notifier()); }
    // Needs a list that has loaded. The tests whose load fails look at unread() and the provider's
    // own state instead.
    NotificationsState shown() { return holders().read(notificationsProvider).value(); }
    qint64 unread() { return holders().read(unreadNotificationsProvider); }

    int requests(const QString& method, const QString& path) { return countRequests(*m_service, method, path); }

    // A session of the user on the service, and the client signed in as that user.
    void signInAs(qint64 id)
    {
        const QJsonObject session = m_service->control(QStringLiteral("session"), {{QStringLiteral("user_id"), id}}).toObject();
        // The tokens are saved, and waited for, before the user is set: setting another user makes
        // the lists fetch again, and those requests must go out with the new user's session.
        await(m_client->tokens->saveTokens(session.value(QStringLiteral("access")).toString(),
                                           session.value(QStringLiteral("refresh")).toString()));
        holders().read(authProvider.notifier())->setUser(user(id));
    }

    // The notifications followed and loaded.
    void loadNotifications()
    {
        m_following.push_back(holders().listen(unreadNotificationsProvider, [](qint64) {}));
        QVERIFY(m_client->settled(notificationsProvider).hasValue());
    }

    // Throws for an id that isn't listed, so that a wrong id in a test can't pass for an unread
    // notification.
    bool isRead(qint64 id)
    {
        for (const AppNotification& item : shown().items) {
            if (item.id == id)
                return item.isRead;
        }
        throw std::runtime_error("no such notification");
    }

    // A request of the client's own that goes after whatever it sent before: once it is answered,
    // an earlier request has reached the service too.
    void roundTrip() { await(m_client->client->get(QStringLiteral("/app/config"), {}, false)); }

    // A held request is still counted when it arrives; just its reply waits. Tests can therefore
    // wait for a count of 1 and know that the answer is still to come.
    void hold(const QString& path) { m_service->control(QStringLiteral("hold"), {{QStringLiteral("path"), path}}); }
    void release(const QString& path) { m_service->control(QStringLiteral("release"), {{QStringLiteral("path"), path}}); }

private slots:
    void initTestCase() { m_service = startServiceForClients(); }
    void cleanupTestCase() { m_service.reset(); }
    void init()
    {
        resetService(*m_service);
        m_client = std::make_unique<ClientHarness>();
        signInAs(1);
    }
    void cleanup()
    {
        // The subscriptions go first, while the container they were made from still exists.
        m_following.clear();
        m_client.reset();
    }

    void markingOneRead_data()
    {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QByteArray>("list");   // the service's reply, or empty for the demo's
        QTest::addColumn<qint64>("unreadAfter");
        QTest::addColumn<int>("requestsSent");
        // The demo's list starts with 10 unread, so marking 312 leaves 9, and a mark that does
        // nothing leaves 10.
        QTest::newRow("unread: marked at once, one request") << qint64(312) << QByteArray() << qint64(9) << 1;
        QTest::newRow("already read: nothing") << qint64(302) << QByteArray() << qint64(10) << 0;
        QTest::newRow("not listed: nothing") << qint64(999) << QByteArray() << qint64(10) << 0;
        // Item 1 is unread although the reported count is 0. Marking it still sends its request,
        // but the count stays at 0 and doesn't become -1.
        QTest::newRow("the count reported 0 stays 0")
            << qint64(1) << QByteArray(R"({"items": [{"id": 1}, {"id": 2}], "unread": 0})") << qint64(0) << 1;
    }
    void markingOneRead()
    {
        QFETCH(qint64, id);
        QFETCH(QByteArray, list);
        QFETCH(qint64, unreadAfter);
        QFETCH(int, requestsSent);
        if (!list.isEmpty())
            failRoute(*m_service, QStringLiteral("/notifications"), 200, "{\"ok\": true, \"data\": " + list + "}");
        // Loading comes after the reply is set up, since this is the fetch that takes it.
        loadNotifications();
        const QString path = QStringLiteral("/notifications/%1/read").arg(id);
        // The reply is held: what changes, changes before the service has answered.
        hold(path);
        controller()->markRead(double(id));
        // Read straight after the call with the reply still held, so the new count can't have come
        // from the service.
        QCOMPARE(unread(), unreadAfter);
        QCOMPARE(shown().unread, unreadAfter);
        // Skipped for the rows that send nothing; for the unlisted 999, isRead() would throw.
        if (requestsSent > 0)
            QVERIFY(isRead(id));
        // With 0 expected this passes at once and proves little. The comparison after roundTrip()
        // is the one that would catch a late or a second request.
        QTRY_COMPARE(requests("POST", path), requestsSent);
        release(path);
        roundTrip();
        QCOMPARE(requests("POST", path), requestsSent);
        QCOMPARE(unread(), unreadAfter);
    }

    void markingWithoutAListSendsNothing()
    {
        failRoute(*m_service, QStringLiteral("/notifications"), 500);
        // Listens directly instead of calling loadNotifications(), which requires a value, while
        // this load has to end in an error.
        m_following.push_back(holders().listen(unreadNotificationsProvider, [](qint64) {}));
        QVERIFY(m_client->settled(notificationsProvider).hasError());
        controller()->markRead(312);
        controller()->markAllRead();
        roundTrip();
        QCOMPARE(requests("POST", "/notifications/312/read"), 0);
        QCOMPARE(requests("POST", "/notifications/read-all"), 0);
        QCOMPARE(unread(), 0);
    }

    void markingAllWithACountOfZeroSendsNothing()
    {
        // The item has no read mark and the count says 0. The count decides: nothing is sent and
        // the item stays unread.
        failRoute(*m_service, QStringLiteral("/notifications"), 200, R"({"ok": true, "data": {"items": [{"id": 1}], "unread": 0}})");
        loadNotifications();
        controller()->markAllRead();
        roundTrip();
        QCOMPARE(requests("POST", "/notifications/read-all"), 0);
        QVERIFY(!isRead(1));
    }

    void markingAllReadsEveryItemAtOnce()
    {
        loadNotifications();
        hold(QStringLiteral("/notifications/read-all"));
        controller()->markAllRead();
        // The count and the items are checked before the release, so they show the change made
        // ahead of the reply.
        QCOMPARE(unread(), 0);
        for (const AppNotification& item : shown().items)
            QVERIFY(item.isRead);
        QTRY_COMPARE(requests("POST", "/notifications/read-all"), 1);
        release(QStringLiteral("/notifications/read-all"));
    }

    void aFailedMarkBringsBackTheStateItFound_data()
    {
        QTest::addColumn<bool>("all");
        QTest::newRow("one") << false;
        QTest::newRow("all") << true;
    }
    void aFailedMarkBringsBackTheStateItFound()
    {
        QFETCH(bool, all);
        loadNotifications();
        // A copy of the whole state, compared at the end, so the items have to come back as well
        // as the count.
        const NotificationsState before = shown();
        const QString path = all ? QStringLiteral("/notifications/read-all") : QStringLiteral("/notifications/312/read");
        // Both settings apply to the same path: the reply will be a 500, but not until the
        // release.
        failRoute(*m_service, path, 500);
        hold(path);
        if (all)
            controller()->markAllRead();
        else
            controller()->markRead(312);
        // The first mark must have reached the service before the second one begins, so that the
        // two overlap in a known order.
        QTRY_COMPARE(requests("POST", path), 1);
        // Meanwhile another mark succeeds; the failure still puts back the state it found.
        if (!all) {
            detach(controller()->markOneRead(311));
            QTRY_COMPARE(requests("POST", "/notifications/311/read"), 1);
            // 10 less 312 and 311. After the release the count is 10 and not 9, because the state
            // found by the first mark predates the second.
            QCOMPARE(unread(), 8);
        }
        release(path);
        QTRY_COMPARE(shown(), before);
        QCOMPARE(unread(), 10);
    }

    void aFailedRefreshLeavesNoCount()
    {
        loadNotifications();
        QCOMPARE(unread(), 10);
        // Set after the first load, so that a count of 10 is there to be lost.
        failRoute(*m_service, QStringLiteral("/notifications"), 500);
        bool done = false;
        // The controller and the flag are passed as parameters, not captured: parameters are
        // copied into the coroutine's frame, while captures would go with the temporary lambda at
        // the end of this statement, before the coroutine resumes.
        [](std::shared_ptr<NotificationsController> controller, bool* done) -> QCoro::Task<> {
            co_await controller->refetch();
            *done = true;
        }(controller(), &done);
        // The list stays shown while it reloads.
        QVERIFY(holders().read(notificationsProvider).isLoading());
        QVERIFY(holders().read(notificationsProvider).hasValue());
        QTRY_VERIFY(done);
        QVERIFY(holders().read(notificationsProvider).hasError());
        // The earlier list, still there during loading, is gone once the refresh has failed, so
        // the count falls from 10 to 0.
        QVERIFY(!holders().read(notificationsProvider).hasValue());
        QCOMPARE(unread(), 0);
    }

    void aRefreshFetchesTheNewList()
    {
        loadNotifications();
        m_service->control(QStringLiteral("notification"), {{QStringLiteral("title"), QStringLiteral("تازه")}});
        await(controller()->refetch());
        // One more than the demo's 10, and the new notification stands first in the list.
        QCOMPARE(unread(), 11);
        QCOMPARE(shown().items.first().title, QStringLiteral("تازه"));
    }

    void anotherUserGetsTheirOwnLists()
    {
        m_following.push_back(holders().listen(ticketsProvider, [](const auto&) {}));
        m_following.push_back(holders().listen(devicesProvider, [](const auto&) {}));
        m_following.push_back(holders().listen(ticketSubjectsProvider, [](const auto&) {}));
        m_following.push_back(holders().listen(ticketProvider(1037), [](const auto&) {}));
        loadNotifications();
        QCOMPARE(m_client->settled(ticketsProvider).value().size(), 4);
        QVERIFY(!m_client->settled(devicesProvider).value().isEmpty());
        QCOMPARE(m_client->settled(ticketProvider(1037)).value().id, 1037);
        QVERIFY(!m_client->settled(ticketSubjectsProvider).value().isEmpty());

        signInAs(2);
        // The first request was user 1's. Waiting for the second keeps the checks below from being
        // met by the lists already loaded.
        QTRY_COMPARE(requests("GET", "/tickets"), 2);
        QTRY_COMPARE(requests("GET", "/devices"), 2);
        QTRY_COMPARE(requests("GET", "/notifications"), 2);
        QVERIFY(m_client->settled(ticketsProvider).value().isEmpty());
        QVERIFY(m_client->settled(devicesProvider).value().isEmpty());
        QVERIFY(m_client->settled(notificationsProvider).value().items.isEmpty());
        QCOMPARE(unread(), 0);
        // The ticket read earlier and the subjects are kept.
        QCOMPARE(m_client->settled(ticketProvider(1037)).value().id, 1037);
        // Still the single request from before the change of user, although both providers were
        // followed throughout.
        QCOMPARE(requests("GET", "/tickets/1037"), 1);
        QCOMPARE(requests("GET", "/tickets/subjects"), 1);
    }

    void aRefreshedUserRecordFetchesNothingAgain()
    {
        m_following.push_back(holders().listen(ticketsProvider, [](const auto&) {}));
        QVERIFY(m_client->settled(ticketsProvider).hasValue());
        AppUser renamed = user(1);
        renamed.displayName = QStringLiteral("نام تازه");
        // The same id with another name: the ticket list is fetched anew for a different user, not
        // for a changed record of the same one.
        holders().read(authProvider.notifier())->setUser(renamed);
        roundTrip();
        QCOMPARE(requests("GET", "/tickets"), 1);
    }
};

LIRAFON_TEST_MAIN(SupportHoldersTest)
#include "tst_support_holders.moc"
