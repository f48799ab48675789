// The splash page inside the real root view, over the client's services and the fake service:
// a first start through onboarding to sign-in, the views that hold the user on the page and their
// retry, a start without network with and without a stored configuration, the session restore
// started once per page, and the progress bar.
#include "../../widgets/qml_window.h"
#include "client_harness.h"
#include "test_environment.h"

#include "core/config/onboarding_seen.h"
#include "core/config/product.h"
#include "providers/auth_controller.h"
#include "providers/app_config_providers.h"
#include "core/storage/stored_record.h"
#include "features/onboarding/onboarding_screen_state.h"
#include "features/splash/splash_view.h"

#include <lirafon/channels.h>
#include <lirafon/plugin_contract.h>

using namespace lirafon;
using namespace lirafon::test;

namespace {

// Builds an app_config answer with both flags present, whatever their value, so a test can switch
// one off by serving the fixture again. With the default storeLinks the update view has no address
// to open.
QJsonObject configWith(bool maintenance, bool updateRequired, const QJsonObject& storeLinks = {})
{
    return {
        {"site", QJsonObject{{"name", "لیرا فون"}}},
        {"maintenance", QJsonObject{{"enabled", maintenance}, {"message", "کمی بعد برمی‌گردیم."}}},
        {"version", QJsonObject{{"update_required", updateRequired}, {"message", "نسخهٔ تازه را نصب کنید."},
                                {"store_links", storeLinks}}},
    };
}

// The text constants are plain char strings, so they are decoded as UTF-8 here before they are
// compared with the QString a label holds.
QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

// One fake service process serves the whole run, while the client's services and the window are
// built anew for each test or data row. What the service should answer, and what the client should
// already have stored, is set up before open(). After that the tests watch the router, the sign-in
// status and the properties of the QML items.
class TestSplashScreen : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<FakeServiceProcess> m_service;
    // Null until prepareServices() or open() runs. A test that stores something before the window
    // exists calls prepareServices() itself.
    std::unique_ptr<AppServices> m_services;
    // Built over the overrides of m_services, so it has to be released before them.
    std::unique_ptr<QmlWindow> m_window;
    // The addresses handed to the launchUrl handler, in the order of the calls.
    QStringList m_opened;

    std::shared_ptr<Router> router() { return m_window->container().read(routerProvider); }
    AuthStatus authStatus() { return m_window->container().read(authProvider).status; }
    QQuickItem* splash() { return m_window->find(QStringLiteral("splashScreen")); }
    // Looked up through the page on each call, so the splash page must be on show. A test that
    // keeps the object past a navigation holds it in a QPointer, which turns null when the object
    // is destroyed.
    QObject* splashState() { return splash()->property("splash").value<QObject*>(); }
    // The view is read from QML as a number and cast back to the enum.
    SplashView shownView() { return SplashView(splashState()->property("view").toInt()); }
    QString shownText(const QString& objectName) { return m_window->find(objectName)->property("text").toString(); }
    QString buttonLabel(const QString& objectName) { return m_window->find(objectName)->property("label").toString(); }

    void prepareServices() { m_services = startClientServices(); }
    void open()
    {
        // Services prepared earlier are kept, so the window starts with the tokens or the stored
        // record the test has put there.
        if (!m_services)
            prepareServices();
        m_window = std::make_unique<QmlWindow>(m_services->overrides());
        QVERIFY(m_window->show(kRootViewQml, QSize(800, 900)));
    }
    // Waits until the configuration holder is no longer loading.
    void waitForConfiguration()
    {
        // Loading ends with a value or with an error, so this also serves a retry that is meant to
        // fail. Callers check afterwards which of the two it was.
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->container().read(appConfigProvider).isLoading(), 15000);
    }
    // Needs prepared services, and comes before open(): the restore then finds the saved tokens
    // and ends in Authenticated, where without them it ends in Guest.
    void signIn()
    {
        const SessionTokens tokens = openSession(*m_service);
        await(m_services->tokens->saveTokens(tokens.access, tokens.refresh));
    }

private slots:
    void initTestCase()
    {
        m_service = startServiceForClients();
        // Stands in for the platform's URL launcher: the address is recorded instead of opened,
        // and the call is answered with true.
        auto channel = std::make_shared<MethodChannel>(QString::fromLatin1(plugins::kUrlLauncher));
        channel->on(QStringLiteral("launchUrl"), [this](const QVariant& arguments) -> QVariant {
            m_opened.append(arguments.toMap().value(QStringLiteral("url")).toString());
            return true;
        });
        Channels::instance().setHandler(QString::fromLatin1(plugins::kUrlLauncher), channel);
    }
    void cleanupTestCase() { m_service.reset(); }

    void cleanup()
    {
        // The window goes first because it uses the services. The service process outlives the
        // test, so it is reset rather than restarted.
        m_window.reset();
        m_services.reset();
        resetService(*m_service);
        m_opened.clear();
    }

    // Both ways through onboarding have to end alike: on the sign-in page, with the seen flag
    // stored.
    void aFirstStartGoesThroughOnboardingToSignIn_data()
    {
        QTest::addColumn<bool>("skip");
        QTest::newRow("skipped") << true;
        QTest::newRow("paged to the end") << false;
    }
    void aFirstStartGoesThroughOnboardingToSignIn()
    {
        QFETCH(bool, skip);
        open();
        QTRY_COMPARE(router()->location(), QStringLiteral("/onboarding"));
        QCOMPARE(authStatus(), AuthStatus::Guest);
        QTRY_VERIFY(m_window->find(QStringLiteral("onboardingSlide")));

        if (skip) {
            m_window->click(QStringLiteral("onboardingSkip"));
        } else {
            // Two presses take pageIndex from 0 to 1 and then to 2, each with the "next" label.
            // Waiting for the new index keeps the following pass from reading the label of the
            // page before. On index 2 the label is the "start" one, and a third press leaves
            // onboarding.
            for (int page = 0; page < 2; ++page) {
                QCOMPARE(shownText(QStringLiteral("cvGradientButtonLabel")), text(onboarding_texts::kNext));
                m_window->click(QStringLiteral("onboardingButton"));
                QTRY_COMPARE(m_window->find(QStringLiteral("onboardingScreen"))->property("pageIndex").toInt(), page + 1);
            }
            QCOMPARE(shownText(QStringLiteral("cvGradientButtonLabel")), text(onboarding_texts::kStart));
            m_window->click(QStringLiteral("onboardingButton"));
        }
        QTRY_COMPARE(router()->location(), QStringLiteral("/auth"));
        // Compared with a filled optional, so a flag that was never written fails here just as a
        // false one does.
        QCOMPARE(m_services->preferences->getBool(QString::fromLatin1(kSeenOnboardingKey)), std::optional(true));
    }

    void maintenanceAndARequiredUpdateHoldTheSplashPage_data()
    {
        QTest::addColumn<QJsonObject>("config");
        QTest::addColumn<SplashView>("view");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::newRow("maintenance") << configWith(true, false) << SplashView::Maintenance
                                     << text(splash_texts::kMaintenanceTitle) << "کمی بعد برمی‌گردیم.";
        // With both flags set maintenance wins, in the view as well as in its title and message.
        QTest::newRow("maintenance and an update") << configWith(true, true) << SplashView::Maintenance
                                                   << text(splash_texts::kMaintenanceTitle) << "کمی بعد برمی‌گردیم.";
        QTest::newRow("update") << configWith(false, true) << SplashView::Update << text(splash_texts::kUpdateTitle)
                                << "نسخهٔ تازه را نصب کنید.";
    }
    void maintenanceAndARequiredUpdateHoldTheSplashPage()
    {
        QFETCH(QJsonObject, config);
        QFETCH(SplashView, view);
        QFETCH(QString, title);
        QFETCH(QString, message);
        // Served before open(), so that the first configuration the window fetches is already the
        // blocking one.
        serveFixture(*m_service, QStringLiteral("app_config"), config);
        open();
        // The restore runs meanwhile, and the router still keeps the page.
        QTRY_COMPARE(authStatus(), AuthStatus::Guest);
        QCOMPARE(router()->location(), QStringLiteral("/splash"));
        QCOMPARE(shownView(), view);
        // The blocking view takes the place of the normal body instead of lying over it.
        QVERIFY(!m_window->find(QStringLiteral("splashBody")));
        QCOMPARE(shownText(QStringLiteral("splashBlockingTitle")), title);
        QCOMPARE(shownText(QStringLiteral("splashBlockingMessage")), message);
        // No update link: the update view offers no way past it.
        QCOMPARE(m_window->find(QStringLiteral("splashBlockingButton")) != nullptr, view == SplashView::Maintenance);
    }

    void theRetryOfMaintenanceReloadsTheConfiguration()
    {
        serveFixture(*m_service, QStringLiteral("app_config"), configWith(true, false));
        open();
        // Once the restore has settled on Guest, maintenance alone holds the page, so a good
        // configuration is enough to move on.
        QTRY_COMPARE(authStatus(), AuthStatus::Guest);
        QTRY_VERIFY(m_window->find(QStringLiteral("splashBlockingButton")));
        QCOMPARE(buttonLabel(QStringLiteral("splashBlockingButton")), text(splash_texts::kRetryButton));

        // Replaced before the click, so the fetch started by the retry brings the configuration
        // without maintenance.
        serveFixture(*m_service, QStringLiteral("app_config"), configWith(false, false));
        m_window->click(QStringLiteral("splashBlockingButton"));
        QTRY_COMPARE(router()->location(), QStringLiteral("/onboarding"));
    }

    void theUpdateButtonOpensTheUpdateLinkAndStays()
    {
        // The "direct" link is empty and "web" is filled: the address expected below is the web
        // one, so an empty link is passed over.
        serveFixture(*m_service, QStringLiteral("app_config"),
                     configWith(false, true, {{"direct", ""}, {"web", "https://lirafon.ir/download"}}));
        open();
        QTRY_VERIFY(m_window->find(QStringLiteral("splashBlockingButton")));
        QCOMPARE(buttonLabel(QStringLiteral("splashBlockingButton")), text(splash_texts::kUpdateButton));
        m_window->click(QStringLiteral("splashBlockingButton"));
        QTRY_COMPARE(m_opened, QStringList{QStringLiteral("https://lirafon.ir/download")});
        // Nothing signals a navigation that does not happen, so the test allows some time for one
        // before it checks that the page has stayed.
        QTest::qWait(200);
        QCOMPARE(router()->location(), QStringLiteral("/splash"));
        QCOMPARE(shownView(), SplashView::Update);
    }

    void withoutNetworkOrStoredCopyTheErrorStaysUntilARetrySucceeds()
    {
        failRoute(*m_service, QStringLiteral("/app/config"), 503);
        open();
        QTRY_VERIFY(m_window->find(QStringLiteral("splashBlocking")));
        QCOMPARE(shownView(), SplashView::Error);
        QCOMPARE(shownText(QStringLiteral("splashBlockingTitle")), QStringLiteral("خطای سرور"));
        // The development flavour tells the failure's own text.
        QVERIFY(shownText(QStringLiteral("splashBlockingMessage")).startsWith(QStringLiteral("ApiException(server_error)")));
        // Gives a restore that should not start the time to show itself. Without a configuration
        // the status stays Unknown, not Guest.
        QTest::qWait(300);
        QVERIFY(!splashState()->property("restoreStarted").toBool());
        QCOMPARE(authStatus(), AuthStatus::Unknown);

        // A retry that fails again keeps the error view.
        m_window->click(QStringLiteral("splashBlockingButton"));
        waitForConfiguration();
        QCOMPARE(shownView(), SplashView::Error);
        QCOMPARE(authStatus(), AuthStatus::Unknown);

        // Lifts the 503, so the next retry gets a configuration. The restore then runs, finds no
        // tokens and ends in Guest, which leads to onboarding.
        m_service->control(QStringLiteral("clear"), {{"path", "/app/config"}});
        m_window->click(QStringLiteral("splashBlockingButton"));
        QTRY_COMPARE(router()->location(), QStringLiteral("/onboarding"));
        QCOMPARE(authStatus(), AuthStatus::Guest);
    }

    void withoutNetworkTheStoredCopyShowsAtOnceAndTheRestoreStarts()
    {
        prepareServices();
        AppConfig stored;
        stored.splash.title = QStringLiteral("Lirafon Offline");
        stored.splash.loading = QStringLiteral("کمی صبر کنید…");
        // Written before open(), so the window finds the copy in the preferences when it starts.
        writeStoredRecord(*m_services->preferences, kCachedConfigKey, stored);
        // The delay keeps the fetch pending for 1.5 seconds. In that time the stored title and
        // loading text are already on show while the restore has not started, and both are checked
        // before the failure arrives.
        m_service->control(QStringLiteral("delay"), {{"path", "/app/config"}, {"ms", 1500}});
        failRoute(*m_service, QStringLiteral("/app/config"), 503);
        open();

        QVERIFY(m_window->find(QStringLiteral("splashBody")));
        const QPointer<QObject> state = splashState();
        QCOMPARE(state->property("wordMark").toString(), QStringLiteral("Lirafon Offline"));
        QCOMPARE(shownText(QStringLiteral("splashLoadingText")), QStringLiteral("کمی صبر کنید…"));
        QVERIFY(!state->property("restoreStarted").toBool());

        // The failed fetch falls back to the stored copy, which starts the restore at once.
        QSignalSpy restoreStarted(state.data(), SIGNAL(restoreStartedChanged()));
        QTRY_VERIFY_WITH_TIMEOUT(restoreStarted.count() == 1, 10000);
        QTRY_COMPARE(router()->location(), QStringLiteral("/onboarding"));
        QVERIFY(m_window->container().read(offlineModeProvider));
    }

    void theBodyAndItsProgressBarStayWhenTheConfigurationArrives()
    {
        // A stored session whose user takes a while to fetch keeps the sign-in state unknown, and
        // the page with it, after the configuration has arrived.
        prepareServices();
        signIn();
        serveFixture(*m_service, "app_config", QJsonObject{{"site", QJsonObject{{"name", "رادیو لیرا"}}}});
        // The configuration comes after 800 ms and the account takes 3000 ms, which leaves a
        // stretch where the configuration is there but the sign-in is still open. The checks on
        // body and bar fall into it.
        m_service->control(QStringLiteral("delay"), {{"path", "/app/config"}, {"ms", 800}});
        m_service->control(QStringLiteral("delay"), {{"path", "/auth/me"}, {"ms", 3000}});
        open();
        QQuickItem* body = m_window->find(QStringLiteral("splashBody"));
        QVERIFY(body);
        // Held in a QPointer, so a bar destroyed and built again would not match the one found
        // later.
        const QPointer<QQuickItem> bar = m_window->find(QStringLiteral("splashProgressBar"));
        QCOMPARE(splashState()->property("wordMark").toString(), Product::name());

        QTRY_VERIFY(m_window->container().read(appConfigProvider).hasValue());
        const qreal before = bar->property("_width").toReal();
        QCOMPARE(splashState()->property("wordMark").toString(), QStringLiteral("رادیو لیرا"));
        // The same objects as before, with only the word mark changed: a rebuilt body would start
        // its progress bar from the beginning.
        QCOMPARE(m_window->find(QStringLiteral("splashBody")), body);
        QCOMPARE(m_window->find(QStringLiteral("splashProgressBar")), bar.data());
        // The bar is still running after the change, measured against the width read when the
        // configuration came.
        QTRY_VERIFY(bar->property("_width").toReal() > before);
        QCOMPARE(authStatus(), AuthStatus::Unknown);
        QTRY_VERIFY_WITH_TIMEOUT(authStatus() == AuthStatus::Authenticated, 10000);
    }

    void theRestoreStartsOncePerSplashPage()
    {
        prepareServices();
        signIn();
        serveFixture(*m_service, QStringLiteral("app_config"), configWith(true, false));
        open();
        QTRY_COMPARE(authStatus(), AuthStatus::Authenticated);
        QCOMPARE(countRequests(*m_service, "GET", "/auth/me"), 1);

        // Each retry brings a configuration again; the page does not restore again.
        for (int retry = 0; retry < 2; ++retry) {
            m_window->click(QStringLiteral("splashBlockingButton"));
            // Opening the page made the first request, so the first retry is expected to bring the
            // count to 2 and the second to 3.
            QTRY_COMPARE(countRequests(*m_service, "GET", "/app/config"), retry + 2);
            waitForConfiguration();
        }
        // Leaves time for a stray second account request before the count is checked.
        QTest::qWait(200);
        QCOMPARE(countRequests(*m_service, "GET", "/auth/me"), 1);

        // Past the splash page, and back on a new one when maintenance starts again.
        serveFixture(*m_service, QStringLiteral("app_config"), configWith(false, false));
        m_window->click(QStringLiteral("splashBlockingButton"));
        // A signed-in user goes on to the taste page, where a guest would get onboarding.
        QTRY_COMPARE(router()->location(), QStringLiteral("/taste"));
        serveFixture(*m_service, QStringLiteral("app_config"), configWith(true, false));
        // Fetches the configuration again without a click, since the splash page and its button
        // are gone. The new page restores once for itself, hence the second account request.
        m_window->container().invalidate(appConfigProvider);
        QTRY_COMPARE(router()->location(), QStringLiteral("/splash"));
        QTRY_COMPARE(countRequests(*m_service, "GET", "/auth/me"), 2);
    }

    void theProgressBarRunsFromFourToNinetySixPercent()
    {
        QmlWindow window;
        // The short duration lets the test reach the end of the run, and the inherited mirroring
        // gives the right-to-left layout.
        QVERIFY(window.show("import QtQuick\nimport Lirafon\nimport Lirafon.Core\nimport Lirafon.Providers\nimport Lirafon.Widgets\nimport Lirafon.Shell\nimport Lirafon.Auth\nimport Lirafon.Onboarding\nimport Lirafon.Splash\nItem {\n LayoutMirroring.enabled: true\n"
                            " LayoutMirroring.childrenInherit: true\n SplashProgressBar { duration: 400 }\n}\n",
                            QSize(300, 100)));
        QQuickItem* bar = window.find(QStringLiteral("splashProgressBar"));
        QQuickItem* fill = window.find(QStringLiteral("splashProgressFill"));
        QCOMPARE(bar->width(), 180.0);
        QCOMPARE(bar->height(), 3.0);
        const qreal start = bar->property("_width").toReal();
        // The animation may have moved on before the value is read, so the start is checked as a
        // range from 0.04 up to a loose upper limit.
        QVERIFY2(start >= 0.04 && start < 0.5, qPrintable(QString::number(start)));
        // Filled from the right edge in the right-to-left layout.
        QCOMPARE(fill->x() + fill->width(), bar->width());

        QTRY_COMPARE(bar->property("_width").toReal(), 0.96);
        // Waits on after the end to show that the bar rests at 0.96 and neither goes on nor starts
        // over.
        QTest::qWait(300);
        QCOMPARE(bar->property("_width").toReal(), 0.96);
        // 180 * 0.96 is 172.8, so the fill begins at x = 7.2 and its right edge meets the bar's at
        // 180.
        QCOMPARE(fill->width(), 180 * 0.96);
        QCOMPARE(fill->x() + fill->width(), bar->width());
    }
};

LIRAFON_TEST_MAIN(TestSplashScreen)
#include "tst_splash_screen.moc"
