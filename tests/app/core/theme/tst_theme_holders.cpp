// The palettes from the configuration's colours, the theme mode from the preference or the
// configuration, and both seen from QML together with the number formatting.
#include "client_harness.h"
#include "test_environment.h"

#include "qml_engine.h"
#include "core/config/env.h"
#include "core/config/user_preferences.h"
#include "core/state/holder.h"
#include "providers/theme_providers.h"

#include <QFile>
#include <QJsonDocument>

using namespace lirafon;
using lirafon::test::await;
using lirafon::test::ClientHarness;

namespace {

// Reads the shared demo fixture from disk. An unreadable file ends the whole run through qFatal,
// so no test goes on with an empty configuration and fails for a misleading reason.
QJsonObject demoConfig()
{
    QFile file(QStringLiteral(LIRAFON_DEMO_FIXTURES "/app_config.json"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read the demo configuration");
    return QJsonDocument::fromJson(file.readAll()).object();
}

// Replaces the fixture's whole "theme" entry instead of merging into it, so a test sees just the
// theme keys it passes in, while the rest of the configuration stays as in the fixture.
QJsonObject withTheme(const QJsonObject& theme)
{
    QJsonObject config = demoConfig();
    config.insert(QStringLiteral("theme"), theme);
    return config;
}

} // namespace

class ThemeHoldersTest : public QObject {
    Q_OBJECT

private:
    // Shared by the tests of this class: started once in initTestCase() and reset in init(), so a
    // fixture or failing route set by one test has to be set again by the next one that needs it.
    std::unique_ptr<test::FakeServiceProcess> m_service;

    // Has to run before the configuration is loaded. A test that changes it later must invalidate
    // appConfigProvider as well, as the reload test does.
    void serveConfig(const QJsonObject& config) { test::serveFixture(*m_service, QStringLiteral("app_config"), config); }

private slots:
    void initTestCase() { m_service = test::startServiceForClients(); }
    void init() { test::resetService(*m_service); }

    void builtInPalettesWithoutConfiguration()
    {
        ClientHarness client;
        // With the route answering 503 there is no configuration to take colours or a mode from,
        // so the reads below show the fallbacks.
        test::failRoute(*m_service, QStringLiteral("/app/config"), 503);
        client.settled(appConfigProvider);
        QCOMPARE(client.container->read(palettesProvider), CvPalettes());
        // Pins the dark half to the built-in palette, which the comparison with a
        // default-constructed CvPalettes would not do by itself.
        QCOMPARE(client.container->read(palettesProvider).dark, CvPalette::builtInDark());
        QCOMPARE(client.container->read(themeModeProvider), ThemeMode::Dark);
    }

    void palettesFromTheConfiguration()
    {
        // The dark part leaves out most colours, and the light part has a cl_6 that is no colour
        // value. Both cases must fall back colour by colour, without giving up the palette's good
        // entries.
        serveConfig(withTheme(QJsonObject{
            {QStringLiteral("dark"), QJsonObject{{QStringLiteral("cl_6"), QStringLiteral("#E8475F")}, {QStringLiteral("cl_1"), QStringLiteral("#0E0E13")}}},
            {QStringLiteral("light"), QJsonObject{{QStringLiteral("cl_1"), QStringLiteral("#000000")}, {QStringLiteral("cl_6"), QStringLiteral("rose")}}},
        }));
        ClientHarness client;
        auto following = client.container->listen(palettesProvider, [](const CvPalettes&) {});
        client.settled(appConfigProvider);
        const CvPalettes palettes = client.container->read(palettesProvider);
        // A six-digit colour comes out opaque: "#E8475F" reads back as 0xFFE8475F, with the alpha
        // in the top byte.
        QCOMPARE(palettes.dark.accent.rgba(), 0xFFE8475Fu);
        QCOMPARE(palettes.dark.background.rgba(), 0xFF0E0E13u);
        // No configured key reached the surface colour, so it keeps its built-in value next to the
        // configured accent and background.
        QCOMPARE(palettes.dark.surface, CvPalette::builtInDark().surface);
        QVERIFY(palettes.dark.isDark);
        QCOMPARE(palettes.light.background.rgba(), 0xFF000000u);
        // "rose" is dropped in favour of the built-in light accent, while cl_1 of the same object
        // was taken over.
        QCOMPARE(palettes.light.accent, CvPalette::builtInLight().accent);
        QVERIFY(!palettes.light.isDark);
    }

    void reloadWithTheSameColoursChangesNothing()
    {
        ClientHarness client;
        int changes = 0;
        auto following = client.container->listen(palettesProvider, [&changes](const CvPalettes&) { ++changes; });
        client.settled(appConfigProvider);
        // The first load may notify by itself, so its count is the baseline and is not asserted.
        const int afterFirstLoad = changes;
        // Shows that the fixture's accent is in effect, so the later comparison is between two
        // configured palettes and not between two fallbacks.
        QCOMPARE(client.container->read(palettesProvider).dark.accent.rgba(), 0xFFE8475Fu);

        QJsonObject config = demoConfig();
        // Makes the reloaded configuration differ from the first one outside the theme. Listeners
        // of the palettes must stay quiet although the configuration itself has changed.
        config.insert(QStringLiteral("api_version"), QStringLiteral("2"));
        serveConfig(config);
        client.container->invalidate(appConfigProvider);
        // Proves that the second configuration really arrived; without this an unchanged count
        // would mean nothing.
        QCOMPARE(client.settled(appConfigProvider).value().apiVersion, QStringLiteral("2"));
        QCOMPARE(changes, afterFirstLoad);
    }

    // An empty "stored" stands for no preference at all. A stored text outranks the configured
    // mode, even when it is not a known name.
    void themeMode_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("configured");
        QTest::addColumn<ThemeMode>("expected");
        QTest::newRow("nothing stored, configured light") << QString() << "light" << ThemeMode::Light;
        // The configured name is matched with its case: "LIGHT" is not "light" and ends in the
        // dark default.
        QTest::newRow("nothing stored, light in capitals") << QString() << "LIGHT" << ThemeMode::Dark;
        QTest::newRow("nothing stored, configured dark") << QString() << "dark" << ThemeMode::Dark;
        QTest::newRow("stored system") << "system" << "light" << ThemeMode::System;
        QTest::newRow("stored dark") << "dark" << "light" << ThemeMode::Dark;
        QTest::newRow("stored light") << "light" << "dark" << ThemeMode::Light;
        // An unknown stored text gives System; it does not fall through to the configured "light".
        QTest::newRow("stored other text") << "sepia" << "light" << ThemeMode::System;
    }
    void themeMode()
    {
        QFETCH(QString, stored);
        QFETCH(QString, configured);
        QFETCH(ThemeMode, expected);
        serveConfig(withTheme(QJsonObject{{QStringLiteral("default_mode"), configured}}));
        ClientHarness client;
        // The preference is written before the mode is first read below, and is left out entirely
        // for an empty value so that the configuration decides.
        if (!stored.isEmpty())
            client.preferences->setString(QString::fromLatin1(kThemeModeKey), stored);
        auto following = client.container->listen(themeModeProvider, [](ThemeMode) {});
        client.settled(appConfigProvider);
        QCOMPARE(client.container->read(themeModeProvider), expected);
    }

    void chosenModeOutlivesTheConfiguration()
    {
        serveConfig(withTheme(QJsonObject{{QStringLiteral("default_mode"), QStringLiteral("dark")}}));
        ClientHarness client;
        auto following = client.container->listen(themeModeProvider, [](ThemeMode) {});
        client.settled(appConfigProvider);
        QCOMPARE(client.container->read(themeModeProvider), ThemeMode::Dark);

        // Stores through the notifier, as a user's choice would. The new mode must be visible in
        // the container and also written under the preference key as "light".
        await(client.container->read(themeModeProvider.notifier())->store(ThemeMode::Light));
        QCOMPARE(client.container->read(themeModeProvider), ThemeMode::Light);
        QCOMPARE(client.preferences->getString(QString::fromLatin1(kThemeModeKey)), QStringLiteral("light"));
        // The service still answers with "dark", so this reload would undo the choice if the
        // configuration were allowed to win over a stored mode.
        client.container->invalidate(appConfigProvider);
        client.settled(appConfigProvider);
        QCOMPARE(client.container->read(themeModeProvider), ThemeMode::Light);

        // The mode is read right after the restart, without settling the configuration, so it has
        // to come from the preference.
        client.restart();
        QCOMPARE(client.container->read(themeModeProvider), ThemeMode::Light);
    }

    void modeThatCannotBeStoredStaysForThisRun()
    {
        ClientHarness client;
        client.blockPreferenceWrites();
        // The failed write reaches the caller as an exception, yet the state has already moved to
        // System. A caller must not take the exception to mean that the old mode is still in
        // effect.
        QVERIFY_THROWS_EXCEPTION(PreferenceWriteError,
                                 await(client.container->read(themeModeProvider.notifier())->store(ThemeMode::System)));
        QCOMPARE(client.container->read(themeModeProvider), ThemeMode::System);
    }

    void seenFromQml()
    {
        serveConfig(withTheme(QJsonObject{{QStringLiteral("default_mode"), QStringLiteral("light")},
                                          {QStringLiteral("dark"), QJsonObject{{QStringLiteral("cl_6"), QStringLiteral("#123456")}}}}));
        ClientHarness client;
        // Starts with Latin digits off, so the first texts are in Persian digits and the switch
        // further down has a visible effect.
        client.preferences->setBool(QString::fromLatin1(preference_keys::kLatinDigits), false);
        test::QmlHarness qml(*client.container);
        const std::unique_ptr<QObject> view = qml.createFile(QFINDTESTDATA("HoldersView.qml"));
        QVERIFY(view);

        // The configuration arrives asynchronously. Once its light mode shows, the dark accent
        // from the same configuration can be compared without another wait.
        QTRY_VERIFY(view->property("light").toBool());
        QCOMPARE(view->property("darkAccent").value<QColor>().rgba(), 0xFF123456u);
        QCOMPARE(view->property("views").toString(), QStringLiteral("۱۲.۳K"));
        QCOMPARE(view->property("released").toString(), QStringLiteral("۱۴۰۲/۱۰/۱۵"));

        // The texts follow the user's choices.
        await(client.container->read(latinDigitsProvider.notifier())->store(true));
        // Compared without retrying: the QML binding must have been evaluated again by the time
        // the awaited store returns.
        QCOMPARE(view->property("views").toString(), QStringLiteral("12.3K"));
        await(client.container->read(gregorianDatesProvider.notifier())->store(true));
        // The same date leaves the Persian calendar: 1402/10/15 falls in early January 2024. The
        // last digit of the day is left open.
        QVERIFY(view->property("released").toString().startsWith(QStringLiteral("2024/01/0")));

        // The settings screen's call.
        QVERIFY(QMetaObject::invokeMethod(view->property("mode").value<QObject*>(), "refresh"));
        QObject* controller = view->property("mode").value<QObject*>()->property("controller").value<QObject*>();
        QVERIFY(controller);
        // invokeMethod looks up the method by name and argument type at run time and returns false
        // when nothing fits, so renaming either breaks this check and not the build.
        QVERIFY(QMetaObject::invokeMethod(controller, "set", Q_ARG(lirafon::ThemeModes::ThemeMode, ThemeMode::Dark)));
        QTRY_VERIFY(!view->property("light").toBool());
        // Goes the other way round: a function of the view makes the choice and the result is read
        // back from the container.
        QVERIFY(QMetaObject::invokeMethod(view.get(), "chooseSystem"));
        QTRY_COMPARE(client.container->read(themeModeProvider), ThemeMode::System);
    }
};

LIRAFON_TEST_MAIN(ThemeHoldersTest)
#include "tst_theme_holders.moc"
