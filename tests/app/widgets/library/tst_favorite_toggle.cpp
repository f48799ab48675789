// The favourite toggle over the fake service, of a track and of a post: a tap shows the new state
// at once; of two quick taps only the second answer counts, even when the first answer comes last; a refusal brings back the
// state before the tap, with a login gate when the service asks for sign-in and the service's
// message in a snackbar otherwise; an applied answer refreshes the library.
#include "../qml_window.h"
#include "toggle_client.h"

#include "providers/library_providers.h"
#include "player_state/playback_gate_events.h"
#include "widgets/library/favorite_toggle.h"
#include "widgets/library/library_texts.h"
#include "widgets/snack_bar.h"

#include <QSignalSpy>
#include <QtTest>

using namespace lirafon;
using namespace lirafon::test;

class TestFavoriteToggle : public QObject {
    Q_OBJECT

private:
    ToggleClient m_client;

    std::unique_ptr<FavoriteToggle> toggleFor(qint64 postId, int trackIndex, bool isFav = false)
    {
        auto toggle = std::make_unique<FavoriteToggle>();
        toggle->setContainer(m_client.holders.get());
        toggle->setPostId(postId);
        toggle->setTrackIndex(trackIndex);
        toggle->setIsFav(isFav);
        return toggle;
    }

    static QString favorites() { return QStringLiteral("/favorites/tracks"); }

private slots:
    void initTestCase() { m_client.startService(); }
    void cleanupTestCase() { m_client.stopService(); }
    void init() { m_client.startClient(); }
    void cleanup() { m_client.stopClient(); }

    void aTapFlipsAtOnceAndSettlesOnTheAnswer()
    {
        m_client.signIn();
        const auto toggle = toggleFor(1009, 2);
        QSignalSpy toggled(toggle.get(), &FavoriteToggle::toggled);
        m_client.hold(favorites(), 1);
        toggle->toggle();
        QCOMPARE(toggle->shown(), true);
        m_client.releaseAfter(favorites(), 1);
        QTRY_COMPARE(toggled.size(), 1);
        QCOMPARE(toggled.first().first().toBool(), true);
        QCOMPARE(toggle->shown(), true);
        // The library's lists learn of it.
        const auto following = m_client.holders->listen(favoriteTracksProvider, [](const auto&) {});
        QTRY_COMPARE(m_client.holders->read(favoriteTracksProvider).valueOrNull() ? m_client.holders->read(favoriteTracksProvider).valueOrNull()->size() : -1, 1);
    }

    void twoQuickTapsEndOnTheSecondAnswer()
    {
        m_client.signIn();
        const auto toggle = toggleFor(1009, 2);
        QSignalSpy toggled(toggle.get(), &FavoriteToggle::toggled);
        // The first answer ("added") is held back until the second ("removed") has been applied.
        m_client.hold(favorites(), 1);
        toggle->toggle();
        toggle->toggle();
        QCOMPARE(toggle->shown(), false);
        QTRY_COMPARE(toggled.size(), 1);
        QCOMPARE(toggled.first().first().toBool(), false);
        m_client.releaseAfter(favorites(), 2);
        // Both toggles flipped the service's state; reading its list also lets the held answer arrive.
        QVERIFY(await(LibraryActions::library(*m_client.holders)->favoriteTracks()).isEmpty());
        QCoreApplication::processEvents();
        QCOMPARE(toggle->shown(), false);
        QCOMPARE(toggled.size(), 1);
    }

    void ofTwoPostTapsAgainstADelayedRouteTheLaterDecides()
    {
        m_client.signIn();
        const auto toggle = toggleFor(1043, 0);
        toggle->setKind(FavoriteToggle::Post);
        QCOMPARE(toggle->tooltip(), QString::fromUtf8(library_texts::kAddToFavorites));
        QSignalSpy toggled(toggle.get(), &FavoriteToggle::toggled);
        m_client.service->control(QStringLiteral("delay"), {{QStringLiteral("path"), QStringLiteral("/favorites/posts")},
                                                     {QStringLiteral("ms"), 300}, {QStringLiteral("times"), 1}});
        toggle->toggle();
        QCOMPARE(toggle->shown(), true);
        QCOMPARE(toggle->tooltip(), QString::fromUtf8(library_texts::kRemoveFromFavorites));
        toggle->toggle();
        QCOMPARE(toggle->shown(), false);
        // The second answer ("removed") comes first and decides; the first arrives later and is dropped.
        QTRY_COMPARE(toggled.size(), 1);
        QCOMPARE(toggled.first().first().toBool(), false);
        QTRY_COMPARE(countRequests(*m_client.service, QStringLiteral("POST"), QStringLiteral("/favorites/posts")), 2);
        QTRY_VERIFY(await(LibraryActions::library(*m_client.holders)->favoritePosts()).isEmpty());
        QCOMPARE(toggle->shown(), false);
        QCOMPARE(toggled.size(), 1);
        QCOMPARE(countRequests(*m_client.service, QStringLiteral("POST"), QStringLiteral("/favorites/tracks")), 0);
    }

    void aPostHeartFillsTheFavouritePosts()
    {
        m_client.signIn();
        const auto toggle = toggleFor(1043, 0);
        toggle->setKind(FavoriteToggle::Post);
        const auto following = m_client.holders->listen(favoritePostsProvider, [](const auto&) {});
        toggle->toggle();
        QTRY_COMPARE(m_client.holders->read(favoritePostsProvider).valueOrNull() ? m_client.holders->read(favoritePostsProvider).valueOrNull()->size() : -1, 1);
        QCOMPARE(m_client.holders->read(favoritePostsProvider).value().first().postId, 1043);
        QCOMPARE(toggle->shown(), true);
    }

    void aRefusalBringsBackTheStateBeforeTheTap_data()
    {
        QTest::addColumn<bool>("isFav");
        QTest::newRow("was a favourite") << true;
        QTest::newRow("was not") << false;
    }
    void aRefusalBringsBackTheStateBeforeTheTap()
    {
        QFETCH(bool, isFav);
        m_client.signIn();
        failRoute(*m_client.service, QStringLiteral("/favorites/tracks"), 400,
                  R"({"ok":false,"error":{"code":"busy","message":"سرور مشغول است."}})");
        const auto toggle = toggleFor(1009, 2, isFav);
        QSignalSpy shownChanged(toggle.get(), &FavoriteToggle::shownChanged);
        QSignalSpy snack(&CvSnackBar::instance(), &CvSnackBar::shown);
        QSignalSpy signIn(m_client.holders->read(playbackGateEventsProvider).get(), &PlaybackGateEvents::gateRaised);
        toggle->toggle();
        QCOMPARE(toggle->shown(), !isFav);
        QTRY_COMPARE(snack.size(), 1);
        QCOMPARE(snack.first().first().toString(), QStringLiteral("سرور مشغول است."));
        QCOMPARE(toggle->shown(), isFav);
        QCOMPARE(shownChanged.size(), 2);
        QCOMPARE(signIn.size(), 0);
    }

    void aGuestIsAskedToSignInWithALoginGate()
    {
        const auto toggle = toggleFor(1009, 2);
        // The playback gate listener of the root view hears it and shows the sign-in sheet.
        QSignalSpy signIn(m_client.holders->read(playbackGateEventsProvider).get(), &PlaybackGateEvents::gateRaised);
        QSignalSpy snack(&CvSnackBar::instance(), &CvSnackBar::shown);
        toggle->toggle();
        QTRY_COMPARE(signIn.size(), 1);
        const auto gate = signIn.first().first().value<Gate>();
        QCOMPARE(gate.reason, QStringLiteral("login_required"));
        QCOMPARE(gate.action, QStringLiteral("login"));
        QCOMPARE(gate.message, QStringLiteral("برای ادامه وارد حساب کاربری خود شوید."));
        QCOMPARE(toggle->shown(), false);
        QCOMPARE(snack.size(), 0);
    }

    void anotherTrackDropsTheTappedStateAndItsAnswer()
    {
        m_client.signIn();
        const auto toggle = toggleFor(1009, 2);
        QSignalSpy toggled(toggle.get(), &FavoriteToggle::toggled);
        m_client.hold(favorites(), 1);
        toggle->toggle();
        QCOMPARE(toggle->shown(), true);
        toggle->setTrackIndex(1);
        QCOMPARE(toggle->shown(), false);
        m_client.releaseAfter(favorites(), 1);
        QCOMPARE(await(LibraryActions::library(*m_client.holders)->favoriteTracks()).size(), 1);
        QCoreApplication::processEvents();
        QCOMPARE(toggle->shown(), false);
        QCOMPARE(toggled.size(), 0);
        // A new known state shows as it is.
        toggle->setIsFav(true);
        QCOMPARE(toggle->shown(), true);
    }
};

LIRAFON_TEST_MAIN(TestFavoriteToggle)
#include "tst_favorite_toggle.moc"
