// The services that start-up creates, and the root holders that carry them: the error reports
// follow the stored crash-reports switch from the start, the audio handler starts with the
// playback switches on and without opening libmpv, and every root holder reads the service that
// was made for it.
#include "api_session.h"
#include "await.h"
#include "fake_service_process.h"
#include "test_environment.h"

#include "app_services.h"
#include "core/config/env.h"
#include "core/config/user_preferences.h"
#include "core/network/api_client_provider.h"
#include "core/platform/app_version.h"
#include "services/analytics/crash_reports_provider.h"

#include <QFile>
#include <QTemporaryDir>

using namespace lirafon;
using lirafon::test::await;

class TestAppServices : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::unique_ptr<test::FakeServiceProcess> m_service;
    int m_starts = 0;

    AppServices start(std::optional<bool> crashReports = std::nullopt,
                      const std::function<void(PreferenceStore&)>& stored = {})
    {
        const QString folder = m_dir.filePath(QStringLiteral("start-%1").arg(++m_starts));
        auto preferences = std::make_shared<PreferenceStore>(folder + QStringLiteral("/preferences.json"));
        if (crashReports)
            preferences->setBool(QString::fromLatin1(preference_keys::kCrashReports), *crashReports);
        if (stored)
            stored(*preferences);
        AppServices services = await(startServices(preferences, std::make_shared<SecureStore>(SecureStore::serviceNameFor(folder))));
        // The stored session is read behind start-up.
        await(services.tokens->warmedUp());
        return services;
    }

private slots:
    void initTestCase()
    {
        m_service = test::startServiceForClients();
    }

    void firstStart()
    {
        const AppServices services = start();
        QVERIFY(services.analytics->isEnabled());
        QCOMPARE(services.tokens->deviceId().size(), 36);
        QVERIFY(!services.tokens->hasSession());
        QCOMPARE(appVersion(), QStringLiteral("1.0.0"));
        QCOMPARE(services.client->tokenStorage(), services.tokens);

        ProviderContainer container(services.overrides());
        QCOMPARE(container.read(tokenStorageProvider), services.tokens);
        QCOMPARE(container.read(prefsProvider), services.preferences);
        QCOMPARE(container.read(apiClientProvider), services.client);
        QCOMPARE(container.read(analyticsProvider), services.analytics);
        QCOMPARE(container.read(audioHandlerProvider), services.audioHandler);
        QCOMPARE(container.read(downloadDbProvider), services.downloadDb);
        QCOMPARE(container.read(downloadServiceProvider), services.downloadService);
        QVERIFY(services.downloadService->initialized());

        // Play history, ducking and resuming on; nothing to restore; no player and no libmpv yet.
        OrvelAudioHandler& handler = *services.audioHandler;
        QVERIFY(handler.trackHistory && handler.duckOnInterruption && handler.resumePlayback && handler.memory);
        QVERIFY(!handler.trackStream().value());
        QVERIFY(!handler.existingPlayer());
        QFile maps(QStringLiteral("/proc/self/maps"));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        QVERIFY(!maps.readAll().contains("libmpv"));

        // The switch and the service agree from the start, and the switch reaches the service.
        QCOMPARE(container.read(crashReportsProvider), true);
        await(container.read(crashReportsProvider.notifier())->store(false));
        QVERIFY(!services.analytics->isEnabled());
    }

    void crashReportsOffAtStart()
    {
        const AppServices services = start(false);
        QVERIFY(!services.analytics->isEnabled());
        services.analytics->logError(QStringLiteral("qml"), QStringLiteral("x"));
        QVERIFY(services.analytics->queue().isEmpty());
        QVERIFY(!services.analytics->isFlushing());
    }

    // The download service starts with the five stored download settings, each absent by default.
    void downloadSettingsFromThePreferences_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::newRow("stored") << true;
        QTest::newRow("absent") << false;
    }

    void downloadSettingsFromThePreferences()
    {
        QFETCH(bool, stored);
        namespace keys = preference_keys;
        const QString in = m_dir.filePath(QStringLiteral("in"));
        const QString out = m_dir.filePath(QStringLiteral("out"));
        const AppServices services = start(std::nullopt, [&](PreferenceStore& preferences) {
            if (!stored)
                return;
            preferences.setBool(QString::fromLatin1(keys::kDownloadWifiOnly), true);
            preferences.setBool(QString::fromLatin1(keys::kDownloadChargingOnly), true);
            preferences.setInt(QString::fromLatin1(keys::kDownloadCapGb), 3);
            preferences.setString(QString::fromLatin1(keys::kDownloadStorageRoot), in);
            preferences.setString(QString::fromLatin1(keys::kDesktopDownloadDir), out);
        });
        const DownloadService& service = *services.downloadService;
        QCOMPARE(service.wifiOnly, stored);
        QCOMPARE(service.chargingOnly, stored);
        QCOMPARE(service.capBytes, stored ? qint64(3221225472) : 0);
        QCOMPARE(service.storageRoot, stored ? in : QString());
        QCOMPARE(service.desktopDir, stored ? out : QString());
        QVERIFY(service.chargingProbe);
        QCOMPARE(await(service.chargingProbe()), std::optional(true));
    }

    // Without the composition root's client, the holder makes its own over the token storage and
    // lets it go with itself.
    void apiClientHolderBuildsItsOwnClient()
    {
        const AppServices services = start();
        std::shared_ptr<ApiClient> own;
        {
            ProviderContainer container({tokenStorageProvider.overrideWithValue(services.tokens)});
            own = container.read(apiClientProvider);
            QVERIFY(own != services.client);
            QCOMPARE(own->tokenStorage(), services.tokens);
            QVERIFY(await(own->get(QStringLiteral("/app/config"))).ok);
        }
        QCOMPARE(own.use_count(), 1);
    }
};

LIRAFON_TEST_MAIN(TestAppServices)
#include "tst_app_services.moc"
