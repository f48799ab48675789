// The push hooks over the client's holders and the fake service: the poller started on sign-in
// when the notifications feature is on, stopped on sign-out with the last shown notification
// forgotten, left alone by a change of user, and checking, without asking the service anything,
// when the application becomes active again while it runs; the push service hands out no launch
// link.
#include "test_users.h"
#include "client_harness.h"
#include "test_environment.h"

#include "providers/app_config_providers.h"
#include "providers/auth_controller.h"
#include "services/push/push_providers.h"

#include <QFile>
#include <QGuiApplication>
#include <QSignalSpy>

using namespace lirafon;
using namespace lirafon::test;

namespace {

const QString kLastShown = QString::fromLatin1(kPushLastShownIdKey);

enum class Step { signIn, signOut, otherUser };

} // namespace

Q_DECLARE_METATYPE(Step)
Q_DECLARE_METATYPE(QList<Step>)

class PushHooksTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<FakeServiceProcess> m_service;
    std::unique_ptr<ClientHarness> m_client;

    ProviderContainer& holders() { return *m_client->container; }
    std::shared_ptr<NotificationPoller> poller() { return holders().read(notificationPollerProvider); }
    std::shared_ptr<AuthController> auth() { return holders().read(authProvider.notifier()); }

    // The configuration loaded, with the notifications feature as given.
    void configure(bool notifications)
    {
        QFile demo(QStringLiteral(LIRAFON_DEMO_FIXTURES "/app_config.json"));
        QVERIFY(demo.open(QIODevice::ReadOnly));
        QJsonObject config = QJsonDocument::fromJson(demo.readAll()).object();
        QJsonObject features = config.value(QStringLiteral("features")).toObject();
        features.insert(QStringLiteral("notifications"), notifications);
        config.insert(QStringLiteral("features"), features);
        serveFixture(*m_service, QStringLiteral("app_config"), config);
        QVERIFY(m_client->settled(appConfigProvider).hasValue());
        QCOMPARE(holders().read(featureEnabledProvider(QStringLiteral("notifications"))), notifications);
    }

    void apply(Step step)
    {
        switch (step) {
        case Step::signIn:
            saveOpenedSession(*m_service, *m_client->tokens);
            auth()->setUser(user(1));
            break;
        case Step::signOut:
            await(auth()->signOut());
            break;
        case Step::otherUser:
            auth()->setUser(user(2));
            break;
        }
    }

private slots:
    void initTestCase() { m_service = startServiceForClients(); }
    void cleanupTestCase() { m_service.reset(); }
    void init()
    {
        resetService(*m_service);
        m_client = std::make_unique<ClientHarness>();
        // What an earlier run left.
        m_client->preferences->setInt(kLastShown, 41);
    }
    void cleanup() { m_client.reset(); }

    void followsTheSignInState_data()
    {
        QTest::addColumn<bool>("feature");
        QTest::addColumn<QList<Step>>("steps");
        QTest::addColumn<bool>("running");
        QTest::addColumn<int>("starts");
        QTest::addColumn<bool>("lastShownKept");
        QTest::newRow("a guest at start: no start, no reset") << true << QList<Step>{} << false << 0 << true;
        QTest::newRow("signing in with the feature on") << true << QList<Step>{Step::signIn} << true << 1 << true;
        QTest::newRow("signing in with the feature off") << false << QList<Step>{Step::signIn} << false << 0 << true;
        QTest::newRow("signing out after signing in: stopped, forgotten")
            << true << QList<Step>{Step::signIn, Step::signOut} << false << 1 << false;
        QTest::newRow("feature off, signing out still forgets")
            << false << QList<Step>{Step::signIn, Step::signOut} << false << 0 << false;
        QTest::newRow("another user without a sign-out: neither stopped nor started again")
            << true << QList<Step>{Step::signIn, Step::otherUser} << true << 1 << true;
        QTest::newRow("signing in again after signing out")
            << true << QList<Step>{Step::signIn, Step::signOut, Step::signIn} << true << 2 << false;
    }
    void followsTheSignInState()
    {
        QFETCH(bool, feature);
        QFETCH(QList<Step>, steps);
        QFETCH(bool, running);
        QFETCH(int, starts);
        QFETCH(bool, lastShownKept);
        configure(feature);
        // A start checks once: the checks count the starts.
        QSignalSpy checks(poller().get(), &NotificationPoller::checked);
        const auto lifecycle = holders().listen(pushLifecycleProvider, [](const auto&) {});
        await(auth()->restoreSession());
        for (const Step step : steps)
            apply(step);
        QCOMPARE(poller()->running(), running);
        QCOMPARE(checks.size(), starts);
        QTRY_COMPARE(m_client->preferences->containsKey(kLastShown), lastShownKept);
    }

    void theApplicationActiveAgainChecksWhileRunning_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<int>("checksOnReturn");
        QTest::newRow("running: one check") << true << 1;
        QTest::newRow("stopped: none") << false << 0;
    }
    void theApplicationActiveAgainChecksWhileRunning()
    {
        QFETCH(bool, signedIn);
        QFETCH(int, checksOnReturn);
        const auto lifecycle = holders().listen(pushLifecycleProvider, [](const auto&) {});
        await(auth()->restoreSession());
        if (signedIn)
            apply(Step::signIn);
        QCOMPARE(poller()->running(), signedIn);
        QSignalSpy checks(poller().get(), &NotificationPoller::checked);
        // What the sign-in set going may still reach the service; a check would ask for notifications.
        const auto noticesAsked = [this] {
            int asked = 0;
            for (const QJsonValue& request : m_service->requests())
                asked += request.toObject().value(QStringLiteral("path")).toString().startsWith(QStringLiteral("/notifications"));
            return asked;
        };
        const int before = noticesAsked();

        // The window system's word that the program went to the background and came back: no
        // platform without a window manager says it on its own.
        emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
        QCOMPARE(checks.size(), 0);
        emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
        QTRY_COMPARE(checks.size(), checksOnReturn);
        QCOMPARE(noticesAsked(), before);
        QCOMPARE(m_client->preferences->getInt(kLastShown), std::optional<qint64>(41));
    }

    void noNotificationLaunchedTheProgram()
    {
        const auto push = holders().read(pushServiceProvider);
        QCOMPARE(await(push->takeLaunchLink()), std::optional<QString>());
        QCOMPARE(await(push->takeLaunchLink()), std::optional<QString>());
    }
};

LIRAFON_TEST_MAIN(PushHooksTest)
#include "tst_push_hooks.moc"
