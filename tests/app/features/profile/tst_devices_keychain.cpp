// Signing out of every device with the session in the real keychain (a private keyring): a
// refusal of the service shows its message, leaves the tokens in the keychain and a restarted
// client signed in; an accepted one leaves a guest whose next start has no session.
#include "../account_window.h"
#include "client_harness.h"

#include "core/storage/secure_store.h"
#include "core/storage/token_storage.h"

using namespace lirafon;
using namespace lirafon::test;

// Checks the client's own state against the keychain read apart from it, then restarts the client
// to see what the next start makes of those entries.
class DevicesKeychainTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<FakeServiceProcess> m_service;
    std::unique_ptr<AccountWindow> m_window;

    // Reads the keychain with a SecureStore of its own, under the service name derived from the
    // same isolated root, so it finds what was really stored and not what the client holds in
    // memory. A failed read throws, so that it cannot pass for an absent token.
    std::optional<QString> storedAccessToken()
    {
        const SecureStore secure(SecureStore::serviceNameFor(isolatedRoot()));
        const SecureStore::ReadResult result = await(secure.read(QString::fromLatin1(TokenStorage::kAccessTokenKey)));
        if (result.failed)
            throw std::runtime_error("the keychain failed");
        return result.value;
    }

    void signOutEverywhere()
    {
        m_window = std::make_unique<AccountWindow>(*m_service, QStringLiteral("/devices"), QSize(800, 860));
        QTRY_VERIFY(m_window->find(QStringLiteral("devicesLogoutAll")));
        m_window->click(QStringLiteral("devicesLogoutAll"));
        m_window->answerDialog(true);
    }

private slots:
    void initTestCase()
    {
        m_service = std::make_unique<FakeServiceProcess>();
        // The probe is written under another root's service name, apart from the client's entries,
        // and its failure stops the whole class before the first test where no keychain answers.
        const SecureStore probe(SecureStore::serviceNameFor(isolatedRoot() + QStringLiteral("/probe")));
        QVERIFY2(await(probe.write(QStringLiteral("probe"), QStringLiteral("1"))), "the keychain session is not available");
    }
    void cleanupTestCase() { m_service.reset(); }
    void init() { resetService(*m_service); }
    void cleanup() { m_window.reset(); }

    void aRefusalKeepsTheSessionAcrossARestart()
    {
        failRoute(*m_service, QStringLiteral("/auth/logout-all"), 500);
        signOutEverywhere();
        QTRY_COMPARE(m_window->text(QStringLiteral("cvSnackBarText")), QStringLiteral("خطای سرور"));
        QVERIFY(m_window->auth().isSignedIn());
        const std::optional<QString> access = storedAccessToken();
        QVERIFY(access && !access->isEmpty());

        m_window->restart(true);
        QVERIFY(m_window->auth().isSignedIn());
        // The same token as before the restart, not merely some token.
        QCOMPARE(storedAccessToken(), access);
    }

    void anAcceptedSignOutLeavesNoSessionForTheNextStart()
    {
        signOutEverywhere();
        QTRY_COMPARE(m_window->router()->location(), QStringLiteral("/auth"));
        QCOMPARE(m_window->auth().status, AuthStatus::Guest);
        // An absent entry and an empty one both count as no session.
        QCOMPARE(storedAccessToken().value_or(QString()), QString());
        m_window->restart(false);
        QCOMPARE(m_window->auth().status, AuthStatus::Guest);
    }
};

LIRAFON_TEST_MAIN(DevicesKeychainTest)
#include "tst_devices_keychain.moc"
