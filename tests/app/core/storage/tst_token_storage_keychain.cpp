// Token storage over a real Secret Service (a private keyring session): the device identifier,
// the session tokens, their removal, the move of plain tokens left by an earlier version, a
// session saved while the warm-up still reads, a store held until start-up opens it, and a locked
// keyring whose unlock is not answered: no stored session for that run, and nothing in the keyring
// changed.
#include "await.h"
#include "installation.h"
#include "keyring_control.h"
#include "test_environment.h"

#include "core/storage/token_storage.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace lirafon;
using lirafon::test::await;

namespace {


bool isUuidV4(const QString& text)
{
    static const QRegularExpression pattern(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
    return pattern.match(text).hasMatch();
}

} // namespace

class TestTokenStorageKeychain : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::optional<test::Installation> m_installation;
    int m_installations = 0;

    std::shared_ptr<TokenStorage> start() { return m_installation->start(); }
    std::shared_ptr<TokenStorage> restart() { return m_installation->restart(); }

    std::optional<QString> secureValue(const QString& key)
    {
        const SecureStore::ReadResult result = await(m_installation->secure->read(key));
        if (result.failed)
            throw std::runtime_error("the keychain failed");
        return result.value;
    }

    QByteArray preferenceFile()
    {
        QFile file(m_installation->preferences->filePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void initTestCase()
    {
        // Without a working keychain this test would prove nothing.
        const SecureStore probe(SecureStore::serviceNameFor(m_dir.filePath(QStringLiteral("probe"))));
        QVERIFY2(await(probe.write(QStringLiteral("probe"), QStringLiteral("1"))), "the keychain session is not available");
    }

    // Every test is a new installation: its own data folder, keychain service and preferences.
    void init()
    {
        const QString dataFolder = m_dir.filePath(QStringLiteral("installation-%1").arg(++m_installations));
        m_installation.emplace(dataFolder);
    }

    void firstStartMakesADeviceIdentifierAndKeepsIt()
    {
        const auto first = start();
        QVERIFY2(isUuidV4(first->deviceId()), qPrintable(first->deviceId()));
        QVERIFY(!first->hasSession());
        QCOMPARE(secureValue(test::kDeviceIdKey), std::optional(first->deviceId()));
        QVERIFY(!m_installation->preferences->containsKey(test::kDeviceIdKey));

        QCOMPARE(restart()->deviceId(), first->deviceId());
    }

    void emptyStoredDeviceIdentifierIsReplaced()
    {
        QVERIFY(await(m_installation->secure->write(test::kDeviceIdKey, QString())));
        const auto storage = start();
        QVERIFY(isUuidV4(storage->deviceId()));
        QCOMPARE(secureValue(test::kDeviceIdKey), std::optional(storage->deviceId()));
    }

    void installationsDoNotShareEntries()
    {
        const QString first = start()->deviceId();
        init();
        QVERIFY(start()->deviceId() != first);
    }

    void tokensAreKeptInTheKeychainOnly()
    {
        auto storage = start();
        await(storage->saveTokens(QStringLiteral("access-1"), QStringLiteral("refresh-1")));
        QVERIFY(storage->hasSession());
        QCOMPARE(secureValue(test::kAccessKey), std::optional(QStringLiteral("access-1")));
        QCOMPARE(secureValue(test::kRefreshKey), std::optional(QStringLiteral("refresh-1")));
        QVERIFY(!preferenceFile().contains("access-1"));
        QVERIFY(!preferenceFile().contains("refresh-1"));

        storage = restart();
        QCOMPARE(storage->accessToken(), QStringLiteral("access-1"));
        QCOMPARE(storage->refreshToken(), QStringLiteral("refresh-1"));
        QVERIFY(storage->hasSession());
    }

    void emptyRefreshTokenIsNoSession()
    {
        const auto storage = start();
        await(storage->saveTokens(QStringLiteral("access-1"), QString()));
        QVERIFY(!storage->hasSession());
    }

    void clearForgetsTokensAndKeepsTheDeviceIdentifier()
    {
        auto storage = start();
        const QString device = storage->deviceId();
        await(storage->saveTokens(QStringLiteral("access-1"), QStringLiteral("refresh-1")));
        await(storage->clear());
        QCOMPARE(storage->accessToken(), QString());
        QVERIFY(!storage->hasSession());
        QCOMPARE(storage->deviceId(), device);
        QCOMPARE(secureValue(test::kAccessKey), std::nullopt);
        QCOMPARE(secureValue(test::kRefreshKey), std::nullopt);

        storage = restart();
        QVERIFY(!storage->hasSession());
        QCOMPARE(storage->deviceId(), device);
    }

    // An earlier version kept the session in the plain preference file.
    void plainTokensMoveIntoTheKeychain()
    {
        m_installation->preferences->setString(test::kAccessKey, QStringLiteral("old-access"));
        m_installation->preferences->setString(test::kRefreshKey, QStringLiteral("old-refresh"));

        auto storage = start();
        QCOMPARE(storage->accessToken(), QStringLiteral("old-access"));
        QCOMPARE(storage->refreshToken(), QStringLiteral("old-refresh"));
        QCOMPARE(secureValue(test::kAccessKey), std::optional(QStringLiteral("old-access")));
        QCOMPARE(secureValue(test::kRefreshKey), std::optional(QStringLiteral("old-refresh")));
        QVERIFY(!m_installation->preferences->containsKey(test::kAccessKey));
        QVERIFY(!m_installation->preferences->containsKey(test::kRefreshKey));
        QVERIFY(!preferenceFile().contains("old-refresh"));

        storage = restart();
        QCOMPARE(storage->refreshToken(), QStringLiteral("old-refresh"));
    }

    void aSessionSavedDuringTheWarmUpIsKept()
    {
        QVERIFY(await(m_installation->secure->write(test::kRefreshKey, QStringLiteral("stored"))));
        const auto storage = TokenStorage::create(m_installation->secure, m_installation->preferences);
        QCoro::Task<> warming = storage->warmUp();
        await(storage->saveTokens(QStringLiteral("new-access"), QStringLiteral("new-refresh")));
        await(storage->warmedUp());
        await(std::move(warming));
        QCOMPARE(storage->refreshToken(), QStringLiteral("new-refresh"));
        QCOMPARE(storage->accessToken(), QStringLiteral("new-access"));
        QVERIFY(isUuidV4(storage->deviceId()));
    }

    // A held store leaves the keychain alone: a write waits, and another store of the same
    // installation sees nothing of it, until the store is opened. A warm-up over it waits as long.
    void aHeldStoreTouchesTheKeychainOnlyOnceOpened()
    {
        QVERIFY(await(m_installation->secure->write(test::kRefreshKey, QStringLiteral("stored"))));
        const auto held = std::make_shared<SecureStore>(m_installation->secure->serviceName());
        held->hold();
        QCoro::Task<bool> writing = held->write(test::kAccessKey, QStringLiteral("written while held"));
        const auto storage = TokenStorage::create(held, m_installation->preferences);
        QCoro::Task<> warming = storage->warmUp();
        QTest::qWait(200);
        QVERIFY(storage->isWarmingUp());
        QCOMPARE(secureValue(test::kAccessKey), std::nullopt);

        held->open();
        QVERIFY(await(std::move(writing)));
        await(storage->warmedUp());
        QCOMPARE(secureValue(test::kAccessKey), std::optional(QStringLiteral("written while held")));
        QCOMPARE(storage->refreshToken(), QStringLiteral("stored"));
        QVERIFY(isUuidV4(storage->deviceId()));
        await(std::move(warming));
    }

    // The unlock prompt cannot show here (no display), as when a listener dismisses it.
    void aLockedKeyringIsNoSessionAndKeepsWhatItHolds()
    {
        auto storage = start();
        await(storage->saveTokens(QStringLiteral("access-1"), QStringLiteral("refresh-1")));
        const QString device = storage->deviceId();
        QVERIFY(test::lockKeyring());

        storage = restart();
        QVERIFY(!storage->hasSession());
        QCOMPARE(storage->accessToken(), QString());
        // This run has an identifier of its own, kept beside the keyring until it can be read.
        QVERIFY(isUuidV4(storage->deviceId()));
        QVERIFY(storage->deviceId() != device);
        await(storage->clear());

        QVERIFY(test::unlockKeyring());
        QCOMPARE(secureValue(test::kAccessKey), std::optional(QStringLiteral("access-1")));
        QCOMPARE(secureValue(test::kRefreshKey), std::optional(QStringLiteral("refresh-1")));
        QCOMPARE(secureValue(test::kDeviceIdKey), std::optional(device));
        storage = restart();
        QCOMPARE(storage->refreshToken(), QStringLiteral("refresh-1"));
        QCOMPARE(storage->deviceId(), device);
        QVERIFY(!m_installation->preferences->containsKey(test::kDeviceIdKey));
    }

    // A plain copy beside a keychain entry is stale: the keychain wins and the copy goes.
    void plainCopyBesideTheKeychainIsDropped()
    {
        QVERIFY(await(m_installation->secure->write(test::kRefreshKey, QStringLiteral("current"))));
        m_installation->preferences->setString(test::kRefreshKey, QStringLiteral("stale"));
        const auto storage = start();
        QCOMPARE(storage->refreshToken(), QStringLiteral("current"));
        QVERIFY(!m_installation->preferences->containsKey(test::kRefreshKey));
    }
};

LIRAFON_TEST_MAIN(TestTokenStorageKeychain)
#include "tst_token_storage_keychain.moc"
