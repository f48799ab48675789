// Token storage when the secure store cannot be used (no session bus): the device identifier
// falls back to the preference store, tokens live in memory only, and tokens that an earlier
// version left in the preference store are still read, until tokens are saved or cleared.
#include "api_session.h"
#include "await.h"
#include "installation.h"
#include "test_environment.h"

#include "core/storage/token_storage.h"

#include <QFile>
#include <QTemporaryDir>

using namespace lirafon;
using lirafon::test::await;

namespace {


} // namespace

// Each test gets a new installation with its own data folder, takes a TokenStorage from start(),
// and calls restart() to see what outlasts a run. Tokens of an earlier version are imitated by
// setting their keys directly in the installation's preferences before start(). The same
// preferences are inspected afterwards to tell what was written to disk from what was held in
// memory. All of this depends on the keychain having been made unreachable before the first test.
class TestTokenStorageFallback : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    // Optional so that init can build it anew for each test; emplace destroys the previous
    // installation first.
    std::optional<test::Installation> m_installation;
    int m_installations = 0;

    std::shared_ptr<TokenStorage> start() { return m_installation->start(); }
    std::shared_ptr<TokenStorage> restart() { return m_installation->restart(); }

private slots:
    // Qt Test runs this once before the other slots, and skips them if a check here fails.
    void initTestCase()
    {
        test::makeKeychainUnreachable();
        const SecureStore probe(SecureStore::serviceNameFor(m_dir.path()));
        // The read must report failure, not just a missing entry; with a keychain that answered,
        // the tests below would not exercise the fallback.
        QVERIFY(await(probe.read(QStringLiteral("probe"))).failed);
    }

    void init()
    {
        // The first test uses installation-1, the next installation-2, so no identifier or token
        // carries over between tests.
        const QString dataFolder = m_dir.filePath(QStringLiteral("installation-%1").arg(++m_installations));
        m_installation.emplace(dataFolder);
    }

    void deviceIdentifierFallsBackToPreferences()
    {
        const QString device = start()->deviceId();
        QCOMPARE(device.size(), 36);
        QCOMPARE(m_installation->preferences->getString(test::kDeviceIdKey), std::optional(device));
        // The same identifier after a restart shows that it was read back and not generated again.
        QCOMPARE(restart()->deviceId(), device);
    }

    void tokensLiveInMemoryForTheRun()
    {
        auto storage = start();
        await(storage->saveTokens(QStringLiteral("access-1"), QStringLiteral("refresh-1")));
        QCOMPARE(storage->accessToken(), QStringLiteral("access-1"));
        QVERIFY(storage->hasSession());
        // Saving must not fall back to preferences as the device identifier does, so neither token
        // key may appear there.
        QVERIFY(!m_installation->preferences->containsKey(test::kAccessKey));
        QVERIFY(!m_installation->preferences->containsKey(test::kRefreshKey));

        storage = restart();
        QVERIFY(!storage->hasSession());
        QCOMPARE(storage->accessToken(), QString());
    }

    void tokensOfAnEarlierVersionAreStillRead()
    {
        m_installation->preferences->setString(test::kAccessKey, QStringLiteral("old-access"));
        m_installation->preferences->setString(test::kRefreshKey, QStringLiteral("old-refresh"));
        const auto storage = start();
        QCOMPARE(storage->accessToken(), QStringLiteral("old-access"));
        QVERIFY(storage->hasSession());
    }

    // The new tokens live in memory only; the old ones must not come back at the next start.
    void savedTokensReplaceThoseOfAnEarlierVersion()
    {
        m_installation->preferences->setString(test::kAccessKey, QStringLiteral("old-access"));
        m_installation->preferences->setString(test::kRefreshKey, QStringLiteral("old-refresh"));
        auto storage = start();
        await(storage->saveTokens(QStringLiteral("access-2"), QStringLiteral("refresh-2")));
        QCOMPARE(storage->refreshToken(), QStringLiteral("refresh-2"));
        // Both old keys must be gone once the save completes. If they stayed, the restart below
        // would find old-access and report a session again.
        QVERIFY(!m_installation->preferences->containsKey(test::kAccessKey));
        QVERIFY(!m_installation->preferences->containsKey(test::kRefreshKey));

        storage = restart();
        QVERIFY(!storage->hasSession());
        QCOMPARE(storage->accessToken(), QString());
    }

    void clearRemovesThemFromPreferences()
    {
        m_installation->preferences->setString(test::kAccessKey, QStringLiteral("old-access"));
        m_installation->preferences->setString(test::kRefreshKey, QStringLiteral("old-refresh"));
        auto storage = start();
        // Taken before clear(), to show at the end that clearing drops the tokens but keeps the
        // device identifier across a restart.
        const QString device = storage->deviceId();
        await(storage->clear());
        QVERIFY(!storage->hasSession());
        QVERIFY(!m_installation->preferences->containsKey(test::kAccessKey));
        QVERIFY(!m_installation->preferences->containsKey(test::kRefreshKey));

        storage = restart();
        QVERIFY(!storage->hasSession());
        QCOMPARE(storage->deviceId(), device);
    }

    // Neither store works: every operation still completes, on memory alone.
    void bothStoresFailing()
    {
        // A plain file stands where the store's path needs a folder, so blocker/preferences.json
        // can never be created. This also works when the tests run as root, where permissions
        // would not stop the write.
        QFile blocker(m_dir.filePath(QStringLiteral("blocker")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        // The swap comes before start(), so the failing store is in place from the first use.
        m_installation->preferences = std::make_shared<PreferenceStore>(blocker.fileName() + QStringLiteral("/preferences.json"));
        const auto storage = start();
        // An identifier of the usual length is still given, although neither store can keep it.
        QCOMPARE(storage->deviceId().size(), 36);
        await(storage->saveTokens(QStringLiteral("a"), QStringLiteral("r")));
        QVERIFY(storage->hasSession());
        await(storage->clear());
        QVERIFY(!storage->hasSession());
    }
};

LIRAFON_TEST_MAIN(TestTokenStorageFallback)
#include "tst_token_storage_fallback.moc"
