// Loading the configuration over real HTTP: the stored copy, offline mode on the copy and off
// again, the previous configuration while reloading, failures with and without a copy, a copy that
// cannot be written, the feature flags, and the onboarding and question reads.
#include "client_harness.h"
#include "test_environment.h"

#include "providers/app_config_providers.h"
#include "core/config/env.h"
#include "core/network/api_exception.h"
#include "core/storage/stored_record.h"
#include "core/utils/json_reader.h"

#include <QFile>
#include <QJsonDocument>

using namespace lirafon;
using lirafon::test::await;
using lirafon::test::ClientHarness;
using lirafon::test::countRequests;

namespace {

// An address where nothing listens.
constexpr char kNowhere[] = "http://127.0.0.1:9";

// The fixture folder comes from a compile-time macro joined to the file name, so the tests do not
// depend on the working directory. An unreadable file ends the whole run through qFatal, because
// every expected value here builds on this configuration.
AppConfig demoConfig()
{
    QFile file(QStringLiteral(LIRAFON_DEMO_FIXTURES "/app_config.json"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read the demo configuration");
    return AppConfig::fromJson(QJsonDocument::fromJson(file.readAll()).object());
}

// The demo configuration as a guest receives it.
// The service answers the legal pages on its own site, the one the client reached.
AppConfig servedToGuest(const QString& site)
{
    // Only these three fields differ from the fixture. When a test compares the complete
    // configuration, this is the expected value; the plain fixture would differ in the legal
    // addresses and the login state.
    AppConfig config = demoConfig();
    config.user.loggedIn = false;
    config.legal.terms = site + QStringLiteral("/terms");
    config.legal.privacy = site + QStringLiteral("/privacy");
    return config;
}

// Stands for the copy an earlier run left behind. It differs from the service's answer in the site
// name and in reels, which is off here and on in the demo configuration, so a comparison shows
// which of the two sources a state came from.
AppConfig previousRun()
{
    AppConfig config;
    config.site.name = QStringLiteral("نسخهٔ ذخیره‌شده");
    config.features.insert(QStringLiteral("reels"), false);
    return config;
}

} // namespace

// The service process is started once and shared by all tests, while each test builds its own
// ClientHarness. Whatever a test programs into the service, such as failures, delays or fixtures,
// therefore has to be undone before the next one, which init does.
class AppConfigLoadingTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::FakeServiceProcess> m_service;

    // The failure stays in force for later requests too, until a test sends the "clear" control
    // for this path.
    void failConfig() { test::failRoute(*m_service, QStringLiteral("/app/config"), 503); }
    void serveConfig(const QJsonValue& data) { test::serveFixture(*m_service, QStringLiteral("app_config"), data); }
    // Returns an optional, so comparing it with a configuration also fails when no copy exists at
    // all.
    std::optional<AppConfig> stored(const ClientHarness& client) const
    {
        return readStoredRecord<AppConfig>(*client.preferences, kCachedConfigKey);
    }
    bool offline(ClientHarness& client) const { return client.container->read(offlineModeProvider); }

private slots:
    void initTestCase() { m_service = test::startServiceForClients(); }
    // Besides failures and delays, the request log matters here: newerLoadWins waits for exactly 2
    // and then 3 configuration requests, which only works when the count starts at zero.
    void init() { test::resetService(*m_service); }

    void loadsAndStoresTheConfiguration()
    {
        ClientHarness client;
        const auto state = client.settled(appConfigProvider);
        QVERIFY(state.hasValue());
        QCOMPARE(state.value(), servedToGuest(m_service->siteUrl()));
        QVERIFY(!offline(client));
        QCOMPARE(stored(client), servedToGuest(m_service->siteUrl()));
        // Without a session the request carries no bearer token.
        const QJsonObject request = m_service->requests().last().toObject();
        QCOMPARE(request.value(QStringLiteral("path")).toString(), QStringLiteral("/app/config"));
        QCOMPARE(request.value(QStringLiteral("bearer")).toString(), QString());
    }

    void signedInRequestCarriesTheSession()
    {
        ClientHarness client;
        const auto session = test::openSession(*m_service);
        // The tokens have to be saved before the provider is first read, because that read starts
        // the request whose bearer is checked below.
        await(client.tokens->saveTokens(session.access, session.refresh));
        const auto state = client.settled(appConfigProvider);
        QVERIFY(state.value().user.loggedIn);
        QCOMPARE(m_service->requests().last().toObject().value(QStringLiteral("bearer")).toString(), session.access);
    }

    void everyFetchRewritesTheCopy()
    {
        ClientHarness client;
        // This first load already stores the service's configuration. The copy is then overwritten
        // with previousRun, since otherwise the final comparison would pass even if the second
        // fetch wrote nothing.
        client.settled(appConfigProvider);
        // The copy is replaced by what the service sends, also when it is unchanged.
        writeStoredRecord(*client.preferences, kCachedConfigKey, previousRun());
        client.container->invalidate(appConfigProvider);
        client.settled(appConfigProvider);
        QCOMPARE(stored(client), servedToGuest(m_service->siteUrl()));
    }

    // Both rows must end the same way: an answer with status 503 and a connection that is never
    // made each fall back to the copy.
    void offlineStartOnTheCopy_data()
    {
        QTest::addColumn<bool>("serverError");
        QTest::newRow("server error") << true;
        QTest::newRow("no connection") << false;
    }
    void offlineStartOnTheCopy()
    {
        QFETCH(bool, serverError);
        ClientHarness client;
        writeStoredRecord(*client.preferences, kCachedConfigKey, previousRun());
        if (serverError) {
            failConfig();
        } else {
            // The client is restarted after each change of the address, here and when the service
            // comes back, so that the container under test is created with the new environment.
            Env::set(Env{Flavor::dev, QString::fromLatin1(kNowhere), false});
            client.restart();
        }
        auto state = client.settled(appConfigProvider);
        // The fallback looks like a normal value to watchers: the failure is not reported in the
        // state, and only offlineModeProvider tells that the data is old.
        QCOMPARE(state.value(), previousRun());
        QVERIFY(!state.hasError());
        QVERIFY(offline(client));
        QCOMPARE(stored(client), previousRun());

        // The next good fetch ends offline mode and rewrites the copy.
        if (serverError) {
            // Removes the programmed 503 for this one path, so the invalidation below reaches a
            // working route.
            m_service->control(QStringLiteral("clear"), {{QStringLiteral("path"), QStringLiteral("/app/config")}});
        } else {
            Env::set(Env{Flavor::dev, m_service->siteUrl(), false});
            // Read before the restart because offline() asks the client's current container, and
            // the question is whether the first one was still offline at this point.
            const bool wasOffline = offline(client);
            client.restart();
            QVERIFY(wasOffline);
        }
        // Marks the loaded state as outdated, so that the next read fetches again instead of
        // returning the offline value.
        client.container->invalidate(appConfigProvider);
        state = client.settled(appConfigProvider);
        QCOMPARE(state.value(), servedToGuest(m_service->siteUrl()));
        QVERIFY(!offline(client));
        QCOMPARE(stored(client), servedToGuest(m_service->siteUrl()));
    }

    // Covers recovery within one container: the same client that started on the copy leaves
    // offline mode after an ordinary invalidation, without a restart.
    void laterReloadEndsOfflineMode()
    {
        ClientHarness client;
        writeStoredRecord(*client.preferences, kCachedConfigKey, previousRun());
        failConfig();
        client.settled(appConfigProvider);
        QVERIFY(offline(client));
        m_service->control(QStringLiteral("clear"), {{QStringLiteral("path"), QStringLiteral("/app/config")}});
        client.container->invalidate(appConfigProvider);
        QCOMPARE(client.settled(appConfigProvider).value(), servedToGuest(m_service->siteUrl()));
        QVERIFY(!offline(client));
    }

    // The first two rows carry the same null text and differ only in "present": one leaves the key
    // out, the other stores an empty string.
    void noServiceAndNoUsableCopy_data()
    {
        QTest::addColumn<QString>("copy");
        QTest::addColumn<bool>("present");
        QTest::newRow("absent") << QString() << false;
        QTest::newRow("empty") << QString() << true;
        QTest::newRow("not JSON") << QStringLiteral("{not json") << true;
        QTest::newRow("not an object") << QStringLiteral("[1, 2]") << true;
        // This row is a valid JSON object and passes the first two checks a reader could make. It
        // is unusable only because otp_length is a string where a number is expected.
        QTest::newRow("mistyped") << QStringLiteral("{\"auth\": {\"otp_length\": \"6\"}}") << true;
    }
    void noServiceAndNoUsableCopy()
    {
        QFETCH(QString, copy);
        QFETCH(bool, present);
        ClientHarness client;
        // The text is written raw, since writeStoredRecord takes a configuration and could not
        // produce these broken copies.
        if (present)
            client.preferences->setString(QString::fromLatin1(kCachedConfigKey), copy);
        failConfig();
        const auto state = client.settled(appConfigProvider);
        // With nothing to fall back on, the load ends in an error without a value. The error is
        // the ApiException from the service, not a complaint about the broken copy, and offline
        // mode stays off because no copy is in use.
        QVERIFY(!state.hasValue());
        QVERIFY(state.hasError());
        QVERIFY_THROWS_EXCEPTION(ApiException, std::rethrow_exception(state.error()));
        QVERIFY(!offline(client));
        // The stored text is left as it was.
        QCOMPARE(client.preferences->getString(QString::fromLatin1(kCachedConfigKey)).has_value(), present);
        // Meanwhile every feature is on.
        QVERIFY(client.container->read(featureEnabledProvider(QStringLiteral("reels"))));
    }

    // The copy stands in for a service that fails, not for an answer that cannot be read. Here the
    // service does answer, with otp_length as a string, so the JsonTypeError reaches the state,
    // and the copy is neither used nor overwritten.
    void unreadableConfigurationFailsDespiteTheCopy()
    {
        ClientHarness client;
        writeStoredRecord(*client.preferences, kCachedConfigKey, previousRun());
        serveConfig(QJsonObject{{QStringLiteral("auth"), QJsonObject{{QStringLiteral("otp_length"), QStringLiteral("6")}}}});
        const auto state = client.settled(appConfigProvider);
        QVERIFY(!state.hasValue());
        QVERIFY_THROWS_EXCEPTION(JsonTypeError, std::rethrow_exception(state.error()));
        QCOMPARE(stored(client), previousRun());
        QVERIFY(!offline(client));
    }

    // Unlike a mistyped field, which fails the load, data that is not an object at all is read as
    // an empty configuration. Every field then takes its default.
    void dataThatIsNoObjectGivesTheDefaults_data()
    {
        QTest::addColumn<QJsonValue>("data");
        QTest::newRow("list") << QJsonValue(QJsonArray{1, 2});
        QTest::newRow("null") << QJsonValue(QJsonValue::Null);
    }
    void dataThatIsNoObjectGivesTheDefaults()
    {
        QFETCH(QJsonValue, data);
        ClientHarness client;
        serveConfig(data);
        // The route adds the user's state to an object; for a list or null the data goes out as is.
        const auto state = client.settled(appConfigProvider);
        QVERIFY(state.hasValue());
        // The fixture is out of play here, so 6 and fa_IR are the defaults of AppConfig itself.
        // They are stored like any other loaded configuration.
        QCOMPARE(state.value().auth.otpLength, 6);
        QCOMPARE(state.value().site.locale, QStringLiteral("fa_IR"));
        QCOMPARE(stored(client), state.value());
    }

    void copyThatCannotBeWrittenDoesNotBlockStartUp()
    {
        ClientHarness client;
        // The probe that follows proves that writes really fail. Without it the test would also
        // pass if the block had no effect and the copy were simply stored.
        client.blockPreferenceWrites();
        QVERIFY_THROWS_EXCEPTION(PreferenceWriteError, client.preferences->setBool(QStringLiteral("probe"), true));

        const auto state = client.settled(appConfigProvider);
        QVERIFY(!state.hasError());
        QCOMPARE(state.value(), servedToGuest(m_service->siteUrl()));
        QVERIFY(!offline(client));
    }

    void previousConfigurationStaysWhileReloading()
    {
        ClientHarness client;
        // Loaded before the delay is programmed, so only the reload is slow. The changed
        // configuration turns reels off, which gives the flag two distinguishable values: on
        // before the reload and off after it.
        const AppConfig first = client.settled(appConfigProvider).value();
        AppConfig changed = demoConfig();
        changed.features.insert(QStringLiteral("reels"), false);
        serveConfig(changed.toJson());
        m_service->control(QStringLiteral("delay"), {{QStringLiteral("path"), QStringLiteral("/app/config")},
                                                     {QStringLiteral("ms"), 600}});

        // The subscription is held in a variable so that the flag stays watched during the whole
        // reload, as it would be by a visible view.
        auto following = client.container->listen(featureEnabledProvider(QStringLiteral("reels")), [](bool) {});
        QVERIFY(client.container->read(featureEnabledProvider(QStringLiteral("reels"))));
        client.container->invalidate(appConfigProvider);
        // Read directly and not through settled, which would wait for the reload to end. During
        // the 600 ms delay the state is loading and has the old value at the same time.
        const auto reloading = client.container->read(appConfigProvider);
        QVERIFY(reloading.isLoading());
        QVERIFY(reloading.hasValue());
        QCOMPARE(reloading.value(), first);
        // The flags do not flip while the reload runs.
        QVERIFY(client.container->read(featureEnabledProvider(QStringLiteral("reels"))));

        // The flag is read only after the load has settled, since until then it still answers from
        // the previous configuration.
        QVERIFY(!client.settled(appConfigProvider).value().feature(QStringLiteral("reels")));
        QVERIFY(!client.container->read(featureEnabledProvider(QStringLiteral("reels"))));
    }

    // Two loads overlap, and the result of the older one must not replace that of the newer one.
    // The waits on the request count fix the order: request 1 is the first load, request 2 the
    // older reload and request 3 the newer one.
    void newerLoadWins()
    {
        ClientHarness client;
        auto following = client.container->listen(appConfigProvider, [](const auto&) {});
        client.settled(appConfigProvider);
        m_service->control(QStringLiteral("delay"), {{QStringLiteral("path"), QStringLiteral("/app/config")},
                                                     {QStringLiteral("ms"), 400}});
        client.container->invalidate(appConfigProvider);
        // The older load has been answered with the demo configuration before this change.
        QTRY_COMPARE(countRequests(*m_service, QStringLiteral("GET"), QStringLiteral("/app/config")), 2);
        // Built from the guest's version and not from the plain fixture, because the complete
        // configuration is compared at the end, including the login state and the legal addresses.
        AppConfig changed = servedToGuest(m_service->siteUrl());
        changed.site.name = QStringLiteral("لیرا فون تازه");
        serveConfig(changed.toJson());
        // Sent while the answer to request 2 may still be held back by the 400 ms delay, so the
        // two loads run side by side.
        client.container->invalidate(appConfigProvider);
        QTRY_COMPARE(countRequests(*m_service, QStringLiteral("GET"), QStringLiteral("/app/config")), 3);

        const auto state = client.settled(appConfigProvider);
        QCOMPARE(state.value(), changed);
        // Both loads stored their copy, the newer one last.
        QTRY_COMPARE(stored(client), changed);
    }

    // The rows separate "off" from "not named", although both end as disabled. For karaoke the
    // flag thus goes from on, while nothing is loaded, to off once a configuration without it
    // arrives.
    void featureFlags_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("on") << "reels" << true;
        QTest::newRow("off") << "push" << false;
        QTest::newRow("not named") << "karaoke" << false;
    }
    void featureFlags()
    {
        QFETCH(QString, name);
        QFETCH(bool, enabled);
        ClientHarness client;
        // The delay keeps the first load unfinished long enough for the flag to be read before any
        // configuration exists.
        m_service->control(QStringLiteral("delay"), {{QStringLiteral("path"), QStringLiteral("/app/config")},
                                                     {QStringLiteral("ms"), 300}});
        auto following = client.container->listen(featureEnabledProvider(name), [](bool) {});
        // Before the first load completes every flag is on.
        QVERIFY(client.container->read(featureEnabledProvider(name)));
        client.settled(appConfigProvider);
        QCOMPARE(client.container->read(featureEnabledProvider(name)), enabled);
    }

    // The provider keeps what it read first. Loading replaces the stored text with the service's
    // configuration, yet the second read still gives previousRun, so the copy from start-up cannot
    // change underneath its users.
    void cachedCopyIsReadOnce()
    {
        ClientHarness client;
        writeStoredRecord(*client.preferences, kCachedConfigKey, previousRun());
        QCOMPARE(client.container->read(cachedAppConfigProvider), previousRun());
        client.settled(appConfigProvider);
        QCOMPARE(stored(client), servedToGuest(m_service->siteUrl()));
        QCOMPARE(client.container->read(cachedAppConfigProvider), previousRun());
    }

    void onboardingAndQuestions()
    {
        ClientHarness client;
        // A session is saved on purpose: the empty bearer checked after each read shows that these
        // requests leave the token out even when there is one.
        test::saveOpenedSession(*m_service, *client.tokens);
        const std::shared_ptr<ConfigRepository> repository = client.container->read(configRepositoryProvider);

        const QJsonObject onboarding = await(repository->onboarding());
        const QJsonArray slides = onboarding.value(QStringLiteral("slides")).toArray();
        QCOMPARE(slides.size(), 3);
        // The slide images must be full addresses on the service's own site, as nothing in this
        // test adds the site to them.
        QVERIFY(slides.first().toObject().value(QStringLiteral("image")).toString().startsWith(m_service->siteUrl()));
        QCOMPARE(m_service->requests().last().toObject().value(QStringLiteral("bearer")).toString(), QString());

        const QList<QJsonObject> questions = await(repository->faq());
        QCOMPARE(questions.size(), 6);
        QVERIFY(!questions.first().value(QStringLiteral("answer")).toString().isEmpty());
        QCOMPARE(m_service->requests().last().toObject().value(QStringLiteral("bearer")).toString(), QString());

        // An entry that is not an object fails the whole read, whereas a missing "items" list,
        // tested next, counts as no questions.
        test::serveFixture(*m_service, QStringLiteral("faq"), QJsonObject{{QStringLiteral("items"), QJsonArray{1}}});
        QVERIFY_THROWS_EXCEPTION(JsonTypeError, await(repository->faq()));
        test::serveFixture(*m_service, QStringLiteral("faq"), QJsonObject());
        QVERIFY(await(repository->faq()).isEmpty());
    }
};

LIRAFON_TEST_MAIN(AppConfigLoadingTest)
#include "tst_app_config_loading.moc"
