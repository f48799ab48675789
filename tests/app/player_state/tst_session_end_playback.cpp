// Music stops with the session, over the real handler on libmpv (no sound device), the REST client
// and the fake service: a listener who signs out, or whose session the service ends, hears nothing
// more and sees an empty queue, and the last track and resume point go with the listener, so the
// next person at this computer never sees them; a guest from the start keeps the remembered track on
// show.
#include "../services/audio/handler_fixture.h"
#include "await.h"
#include "client_harness.h"

#include "providers/auth_controller.h"
#include "player_state/session_end_playback.h"

using namespace lirafon;
using namespace lirafon::test;

class TestSessionEndPlayback : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<HandlerFixture> m_fixture;
    std::unique_ptr<ProviderContainer> m_container;
    ProviderSubscription m_kept;

    OrvelAudioHandler& handler() { return *m_fixture->handler; }
    TokenStorage& tokens() { return *m_fixture->client()->tokenStorage(); }
    std::shared_ptr<AuthController> auth() { return m_container->read(authProvider.notifier()); }

    void start()
    {
        m_container = std::make_unique<ProviderContainer>(std::vector<Override>{
            tokenStorageProvider.overrideWithValue(m_fixture->client()->tokenStorage()),
            prefsProvider.overrideWithValue(m_fixture->preferences),
            apiClientProvider.overrideWithValue(m_fixture->client()),
            audioHandlerProvider.overrideWithValue(m_fixture->handler),
        });
        // Kept alive as the root view keeps it.
        m_kept = m_container->observe(sessionEndPlaybackProvider, [] {});
    }

    void serveTwoTracks()
    {
        const QString stream = m_fixture->stream(QStringLiteral("long.wav"), sine(20, 330, 0.3, {8000, 1}));
        m_fixture->serveTracks({serviceTrack(1, 0, QStringLiteral("یک"), {{"low", stream}}, 20),
                                serviceTrack(2, 0, QStringLiteral("دو"), {{"low", stream}}, 20)});
    }

private slots:
    void initTestCase() { m_fixture = std::make_unique<HandlerFixture>(); }

    void init()
    {
        m_kept = {};
        m_container.reset();
        m_fixture->reset();
        await(tokens().clear());
    }

    void cleanupTestCase()
    {
        m_kept = {};
        m_container.reset();
        m_fixture.reset();
    }

    void theEndOfTheSessionStopsTheMusic_data()
    {
        QTest::addColumn<bool>("signedOut");
        QTest::newRow("signed out") << true;
        QTest::newRow("ended by the service") << false;
    }

    void theEndOfTheSessionStopsTheMusic()
    {
        QFETCH(bool, signedOut);
        serveTwoTracks();
        saveOpenedSession(*m_fixture->service, tokens());
        start();
        await(auth()->restoreSession());
        QVERIFY(m_container->read(authProvider).isAuthenticated());
        QVERIFY(await(handler().playTrack(1, 0, {lightTrack(1, 0), lightTrack(2, 0)})));
        QVERIFY(handler().playbackState().value().playing);
        const std::optional<QJsonObject> remembered = m_fixture->handler->memory->readLastTrack();
        QVERIFY(remembered);

        if (signedOut) {
            await(auth()->signOut());
        } else {
            // A password reset elsewhere: the service refuses the access token and its renewal.
            // The renewal is refused first: a request of the player's refused in between would
            // otherwise renew the session before the test ends it.
            failRoute(*m_fixture->service, QStringLiteral("/auth/refresh"), 401,
                      R"({"ok": false, "error": {"code": "invalid_refresh", "message": "نشست شما به پایان رسیده است.", "action": "login"}})");
            m_fixture->service->control(QStringLiteral("reject-token"), {{"token", tokens().accessToken()}});
            await(auth()->refreshSignedInUser());
        }
        QCOMPARE(m_container->read(authProvider).status, AuthStatus::Guest);

        QVERIFY(!handler().playbackState().value().playing);
        QCOMPARE(handler().existingPlayer()->sourceCount(), 0);
        QVERIFY(handler().playQueue().isEmpty());
        QVERIFY(handler().queue().value().isEmpty());
        QCOMPARE(handler().playbackState().value().queueIndex, std::nullopt);
        QVERIFY(!handler().trackStream().value());
        QVERIFY(!handler().mediaItem().value());
        QCOMPARE(m_fixture->handler->memory->readLastTrack(), std::nullopt);
        // Nothing is left to play on.
        await(handler().play());
        await(handler().skipToNext());
        QVERIFY(!handler().playbackState().value().playing);
        QCOMPARE(m_fixture->requests(QStringLiteral("GET"), QStringLiteral("/player/track/2/0")).size(), 1);
    }

    void aGuestFromTheStartKeepsTheRememberedTrack()
    {
        serveTwoTracks();
        QVERIFY(await(handler().playTrack(1, 0)));
        await(handler().pause());
        // The next start, without a stored session.
        m_fixture->handler = m_fixture->make();
        await(handler().restoreLastTrack());
        start();
        await(auth()->restoreSession());
        QCOMPARE(m_container->read(authProvider).status, AuthStatus::Guest);
        QCOMPARE(handler().trackStream().value()->title, QStringLiteral("یک"));
        // Signing in changes nothing of it either.
        saveOpenedSession(*m_fixture->service, tokens());
        await(auth()->restoreSession());
        QVERIFY(m_container->read(authProvider).isAuthenticated());
        QCOMPARE(handler().trackStream().value()->title, QStringLiteral("یک"));
    }
};

LIRAFON_TEST_MAIN(TestSessionEndPlayback)
#include "tst_session_end_playback.moc"
