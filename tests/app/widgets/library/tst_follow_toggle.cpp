// The follow toggle over the fake service: a tap shows the new state at once and keeps the
// service's answer, and the library's lists learn of it; taps while a request runs are ignored; a
// refusal brings back the state before the tap, with a login gate when the service asks for
// sign-in and the service's message in a snackbar otherwise; the caller's new state drops the
// tapped one, a new artist alone does not.
#include "../qml_window.h"
#include "toggle_client.h"

#include "providers/library_providers.h"
#include "player_state/playback_gate_events.h"
#include "widgets/library/follow_toggle.h"
#include "widgets/library/library_texts.h"
#include "widgets/snack_bar.h"

#include <QSignalSpy>
#include <QtTest>

using namespace lirafon;
using namespace lirafon::test;

// Drives FollowToggle without a window against a service whose answers can be held back. The tests
// build the toggle with toggleFor(), tap it through toggle() and look at shown() at two moments:
// straight after the tap, where the tapped state stands, and once busy() has fallen, where the
// service's answer or the restored state stands. The service process runs for the whole class,
// while the client is started before and stopped after each test, so a test that needs an account
// signs in itself.
class TestFollowToggle : public QObject {
    Q_OBJECT

private:
    ToggleClient m_client;

    // The state given here is what the caller believes, which may differ from what the service
    // holds; theServicesAnswerWinsOverTheTap() depends on that gap. The test owns the toggle it
    // gets back.
    std::unique_ptr<FollowToggle> toggleFor(qint64 termId, bool following = false)
    {
        auto toggle = std::make_unique<FollowToggle>();
        toggle->setContainer(m_client.holders.get());
        toggle->setTermId(termId);
        toggle->setFollowing(following);
        return toggle;
    }

    static QString follows() { return QStringLiteral("/follows/artists"); }
    // Reads the provider as it stands and waits for nothing. A list without a value also gives an
    // empty result, so a test must see isLoading() turn false before it takes empty for "follows
    // nobody".
    QList<qint64> followedIds()
    {
        QList<qint64> ids;
        const AsyncValue<QList<Artist>> list = m_client.holders->read(followedArtistsProvider);
        if (const auto* artists = list.valueOrNull()) {
            for (const Artist& artist : *artists)
                ids.append(artist.id);
        }
        return ids;
    }

private slots:
    void initTestCase() { m_client.startService(); }
    void cleanupTestCase() { m_client.stopService(); }
    void init() { m_client.startClient(); }
    void cleanup() { m_client.stopClient(); }

    void aTapFlipsAtOnceAndKeepsTheAnswer()
    {
        m_client.signIn();
        // The subscription is kept in a variable to the end of the test, so that the list is being
        // followed while the two taps change it.
        const auto list = m_client.holders->listen(followedArtistsProvider, [](const auto&) {});
        QTRY_VERIFY(!m_client.holders->read(followedArtistsProvider).isLoading());
        QVERIFY(followedIds().isEmpty());
        const auto toggle = toggleFor(104);
        QCOMPARE(toggle->label(), QString::fromUtf8(library_texts::kFollow));
        // Held before the tap, so that the answer cannot arrive before the checks below have seen
        // the tapped state and the busy flag.
        m_client.hold(follows(), 1);
        toggle->toggle();
        QCOMPARE(toggle->shown(), true);
        QCOMPARE(toggle->busy(), true);
        QCOMPARE(toggle->label(), QString::fromUtf8(library_texts::kFollowing));
        m_client.releaseAfter(follows(), 1);
        QTRY_COMPARE(toggle->busy(), false);
        QCOMPARE(toggle->shown(), true);
        // The library's lists fetch again and show the artist.
        QTRY_COMPARE(followedIds(), QList<qint64>{104});
        // This tap is accepted because busy() has fallen. It is not held: the check on the next
        // line runs before the test returns to the event loop, so it still sees the tap's own
        // state.
        toggle->toggle();
        QCOMPARE(toggle->shown(), false);
        QTRY_COMPARE(toggle->busy(), false);
        QTRY_VERIFY(followedIds().isEmpty());
        QCOMPARE(toggle->shown(), false);
    }

    void theServicesAnswerWinsOverTheTap()
    {
        m_client.signIn();
        // The service already holds the follow the caller does not know of.
        await(LibraryActions::library(*m_client.holders)->toggleFollow(104));
        // The caller says "not followed" while the service holds the follow. The tap shows true,
        // the service turns its own followed into not followed, and its answer, false, is what
        // stays.
        const auto toggle = toggleFor(104, false);
        toggle->toggle();
        QCOMPARE(toggle->shown(), true);
        QTRY_COMPARE(toggle->busy(), false);
        QCOMPARE(toggle->shown(), false);
    }

    void tapsWhileARequestRunsAreIgnored()
    {
        m_client.signIn();
        const auto toggle = toggleFor(104);
        QSignalSpy shownChanged(toggle.get(), &FollowToggle::shownChanged);
        m_client.hold(follows(), 1);
        toggle->toggle();
        toggle->toggle();
        toggle->toggle();
        QCOMPARE(toggle->shown(), true);
        m_client.releaseAfter(follows(), 1);
        QTRY_COMPARE(toggle->busy(), false);
        // The counts carry this test, not the final state: three accepted taps would go true,
        // false, true and end at true as well. One shown change also means that an answer equal to
        // the tapped state signals nothing further.
        QCOMPARE(m_client.posts(follows()), 1);
        QCOMPARE(toggle->shown(), true);
        QCOMPARE(shownChanged.size(), 1);
    }

    void aRefusalBringsBackTheStateBeforeTheTap_data()
    {
        QTest::addColumn<bool>("following");
        QTest::newRow("was following") << true;
        QTest::newRow("was not") << false;
    }
    // Both rows are needed. With following true the tap shows false and the refusal must bring
    // back true; a toggle that fell back to false each time would pass the other row alone.
    void aRefusalBringsBackTheStateBeforeTheTap()
    {
        QFETCH(bool, following);
        m_client.signIn();
        failRoute(*m_client.service, QStringLiteral("/follows/artists"), 400,
                  R"({"ok":false,"error":{"code":"busy","message":"سرور مشغول است."}})");
        const auto toggle = toggleFor(104, following);
        QSignalSpy snack(&CvSnackBar::instance(), &CvSnackBar::shown);
        QSignalSpy signInAsked(m_client.holders->read(playbackGateEventsProvider).get(), &PlaybackGateEvents::gateRaised);
        toggle->toggle();
        QCOMPARE(toggle->shown(), !following);
        // Only the message is waited for. The state and the busy flag are compared right after it
        // without a wait, so they must be back by the time the snackbar is told.
        QTRY_COMPARE(snack.size(), 1);
        QCOMPARE(snack.first().first().toString(), QStringLiteral("سرور مشغول است."));
        QCOMPARE(toggle->shown(), following);
        QCOMPARE(toggle->busy(), false);
        QCOMPARE(signInAsked.size(), 0);
    }

    void aGuestIsAskedToSignInWithALoginGate()
    {
        // No signIn() comes before this, which makes the client a guest. The tap has to end in one
        // gate and no snackbar, the reverse of an ordinary refusal.
        const auto toggle = toggleFor(104);
        QSignalSpy signInAsked(m_client.holders->read(playbackGateEventsProvider).get(), &PlaybackGateEvents::gateRaised);
        QSignalSpy snack(&CvSnackBar::instance(), &CvSnackBar::shown);
        toggle->toggle();
        QTRY_COMPARE(signInAsked.size(), 1);
        const auto gate = signInAsked.first().first().value<Gate>();
        QCOMPARE(gate.reason, QStringLiteral("login_required"));
        QCOMPARE(gate.action, QStringLiteral("login"));
        QCOMPARE(gate.message, QStringLiteral("برای ادامه وارد حساب کاربری خود شوید."));
        QCOMPARE(toggle->shown(), false);
        QCOMPARE(snack.size(), 0);
    }

    void theCallersNewStateDropsTheTappedOneANewArtistAloneDoesNot()
    {
        m_client.signIn();
        const auto toggle = toggleFor(104);
        toggle->toggle();
        QTRY_COMPARE(toggle->busy(), false);
        QCOMPARE(toggle->shown(), true);
        // The artist changes from 104 to 107 while the caller's state stays false, so the tapped
        // true remains on screen.
        toggle->setTermId(107);
        QCOMPARE(toggle->shown(), true);
        // The caller learns of the follow: nothing changes on screen.
        toggle->setFollowing(true);
        QCOMPARE(toggle->shown(), true);
        // And of an unfollow made elsewhere.
        toggle->setFollowing(false);
        // The step through true above matters: the toggle was built with false, so false is a new
        // state from the caller only after true has been set.
        QCOMPARE(toggle->shown(), false);
    }
};

LIRAFON_TEST_MAIN(TestFollowToggle)
#include "tst_follow_toggle.moc"
