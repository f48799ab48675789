// The root view over the client's real services and the fake service: the text scale, the router
// refreshed by the sign-in state and the configuration, the configuration's stream qualities
// handed to the audio handler, and the theme of the palettes and the theme mode.
#include "../widgets/qml_window.h"
#include "test_environment.h"

#include "providers/auth_controller.h"
#include "core/config/user_preferences.h"
#include "core/theme/cv_theme_context.h"
#include "providers/theme_providers.h"
#include "core/utils/text_scale.h"
#include "root_bindings.h"
#include "services/audio/orvel_audio_handler.h"

using namespace lirafon;
using namespace lirafon::test;

// Shows the root view in a real window over client services that talk to one fake service process,
// and checks what the view does to the router, the audio handler and the theme. Tests that need
// the window call open() themselves, after setting any fixture the first configuration must carry.
// They then read providers from the window's own container, so what they change there is what the
// view sees. After each test the window and the services are dropped, while the process stays up
// for the next one.
class TestRootView : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<FakeServiceProcess> m_service;
    std::unique_ptr<AppServices> m_services;
    std::unique_ptr<QmlWindow> m_window;

    std::shared_ptr<Router> router() { return m_window->container().read(routerProvider); }
    std::shared_ptr<AuthController> auth() { return m_window->container().read(authProvider.notifier()); }

    void open()
    {
        m_services = startClientServices();
        m_window = std::make_unique<QmlWindow>(m_services->overrides());
        QVERIFY(m_window->show(kRootViewQml, QSize(1280, 800)));
    }

private slots:
    void initTestCase() { m_service = startServiceForClients(); }
    void cleanupTestCase() { m_service.reset(); }

    void cleanup()
    {
        // The window goes before the services, since its container was built from their overrides.
        // Both pointers are still null after a test that opened no window, and resetting them then
        // does nothing.
        m_window.reset();
        m_services.reset();
        // This is the process's own reset, not the pointer's as in cleanupTestCase(). The tests
        // that expect the demo configuration count on it to undo an earlier test's fixture.
        m_service->reset();
    }

    void combinesTheSystemAndTheUsersTextScale_data()
    {
        QTest::addColumn<double>("system");
        QTest::addColumn<double>("user");
        QTest::addColumn<double>("factor");
        QTest::newRow("both plain") << 1.0 << 1.0 << 1.0;
        // 1.1 × 1.2 is 1.32, inside every bound, so nothing is held. QCOMPARE compares doubles
        // with a tolerance, so the rounding of the product does no harm.
        QTest::newRow("both larger") << 1.1 << 1.2 << 1.32;
        // 2.0 is first held at 1.3; 1.3 × 1.4 is 1.82, which is then held at 1.5.
        QTest::newRow("system held at 1.3, product at 1.5") << 2.0 << 1.4 << 1.5;
        // 0.5 is first raised to 0.9; 0.9 × 0.8 is 0.72, which is then raised to 0.85.
        QTest::newRow("system raised to 0.9, product to 0.85") << 0.5 << 0.8 << 0.85;
    }

    void combinesTheSystemAndTheUsersTextScale()
    {
        QFETCH(double, system);
        QFETCH(double, user);
        QFETCH(double, factor);
        QCOMPARE(combinedTextScale(system, user), factor);
    }

    void theSignInStateMovesTheRouter()
    {
        open();
        // The splash page restores the session; a guest who has not seen onboarding goes there.
        QTRY_COMPARE(router()->location(), QStringLiteral("/onboarding"));

        AppUser user;
        user.id = 7;
        user.displayName = QStringLiteral("سارا");
        auth()->setUser(user);
        QTRY_COMPARE(router()->location(), QStringLiteral("/taste"));
        // The key ends in the user's id, 7. Without this flag a signed-in user is sent to /taste,
        // as just seen; with it the post page is reached.
        m_services->preferences->setBool(QStringLiteral("cv_taste_done_7"), true);
        router()->go(QStringLiteral("/post/3"));
        QCOMPARE(router()->location(), QStringLiteral("/post/3"));

        // Signing out takes the user to sign-in.
        await(auth()->signOut());
        QTRY_COMPARE(router()->location(), QStringLiteral("/auth"));
    }

    void aConfigurationInMaintenanceHoldsTheSplashPage()
    {
        // Set before open(), so that the first configuration fetched already has maintenance on.
        m_service->control(QStringLiteral("fixture"),
                           {{"name", "app_config"}, {"value", QJsonObject{{"maintenance", QJsonObject{{"enabled", true}}}}}});
        open();
        // /splash is also where the router starts. Only once the session is restored and the
        // configuration is in does staying there show that maintenance holds it.
        await(auth()->restoreSession());
        QTRY_VERIFY(m_window->container().read(appConfigProvider).hasValue());
        QCOMPARE(router()->location(), QStringLiteral("/splash"));
        router()->go(QStringLiteral("/auth"));
        QCOMPARE(router()->location(), QStringLiteral("/splash"));
    }

    void eachConfigurationGivesTheHandlerItsNetworkDefaults()
    {
        open();
        // Held by reference, so that the retries below see the handler's settings change without
        // asking for them again.
        const QualitySettings& handed = m_services->audioHandler->qualitySettings();
        // The demo configuration: "high" on Wi-Fi, "middle" on mobile data.
        QTRY_COMPARE(handed.wifiDefault, std::optional(PlaybackQuality::high));
        QCOMPARE(handed.cellularDefault, std::optional(PlaybackQuality::middle));

        m_service->control(QStringLiteral("fixture"),
                           {{"name", "app_config"},
                            {"value", QJsonObject{{"player", QJsonObject{{"default_wifi", "max"}, {"default_cellular", "hifi"}}}}}});
        // The container keeps the configuration it has; invalidating the provider makes the new
        // fixture be fetched.
        m_window->container().invalidate(appConfigProvider);
        QTRY_COMPARE(handed.wifiDefault, std::optional(PlaybackQuality::max));
        // "hifi" gives no quality, and the default becomes empty instead of staying at the earlier
        // middle.
        QCOMPARE(handed.cellularDefault, std::optional<PlaybackQuality>());
    }

    void theThemeFollowsTheThemeModeAndTheTextScale()
    {
        open();
        QTRY_VERIFY(m_window->container().read(appConfigProvider).hasValue());
        await(m_window->container().read(themeModeProvider.notifier())->store(ThemeMode::Light));
        QTRY_VERIFY(!CvThemeContext::instance().palette().isDark);
        // The old theme's picture, a copy of the whole window, is let go once it has faded.
        QTRY_VERIFY(!m_window->find(QStringLiteral("themeFade"), false));
        // Light came first, so this is a real change whatever mode the window opened in.
        await(m_window->container().read(themeModeProvider.notifier())->store(ThemeMode::Dark));
        QTRY_VERIFY(CvThemeContext::instance().palette().isDark);

        await(m_window->container().read(textScaleProvider.notifier())->store(1.2));
        QTRY_COMPARE(CvTextScale::instance().factor(), 1.2);
        // 16.8 is rounded to 17, as a font's pixel size is a whole number.
        QTRY_COMPARE(CvThemeContext::instance().theme().textTheme.bodyMedium.font.pixelSize(), 17);   // 14 × 1.2
    }

    void scalesEveryTextStyleOfTheTheme()
    {
        const AppTheme theme = AppTheme::build(CvPalette::builtInDark());
        const AppTheme scaled = scaledTheme(theme, 1.5);
        // A title of 16 pixels × 1.5.
        QCOMPARE(scaled.textTheme.titleMedium.font.pixelSize(), 24);
        QCOMPARE(scaled.components.navigationBar.selectedLabelStyle.font.pixelSize(),
                 qRound(theme.components.navigationBar.selectedLabelStyle.font.pixelSize() * 1.5));
        // Scaling touches the text only; the colours stay equal.
        QCOMPARE(scaled.palette(), theme.palette());
    }
};

LIRAFON_TEST_MAIN(TestRootView)
#include "tst_root_view.moc"
