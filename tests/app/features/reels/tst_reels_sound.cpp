// The reels page on a display that draws with OpenGL, with players a test scripts in place of
// libmpv's: the reel shown plays with sound and pauses the music; switching sound off leaves the
// music paused and switching it on again pauses it anew; a reel refused with sound plays muted,
// leaves the music playing, shows the muted icon, and the next reel starts muted too. A page
// pushed over the reels silences the reel until it is back. Leaving the page releases every player.
#include "../catalog_window.h"

#include "../../services/video/scripted_video_player.h"

#include "features/reels/reels_screen_state.h"
#include "features/reels/reels_texts.h"

#include "await.h"

using namespace lirafon;
using namespace lirafon::test;

namespace {

// A post whose tracks play as the music.
constexpr qint64 kMusicPost = 1021;

} // namespace

class TestReelsSound : public QObject {
    Q_OBJECT

    std::unique_ptr<HandlerFixture> m_fixture;
    std::unique_ptr<PlayerScript> m_script;

    bool musicPlaying() { return m_fixture->handler->playbackState().value().playing; }

    bool startMusic()
    {
        test::await(m_fixture->handler->playTrack(kMusicPost, 0));
        return QTest::qWaitFor([this] { return musicPlaying(); }, 10000);
    }

    std::unique_ptr<CatalogWindow> openReels()
    {
        std::vector<Override> extra;
        extra.push_back(reelPlayerFactoryProvider.overrideWithValue(m_script->factory()));
        auto window = std::make_unique<CatalogWindow>(*m_fixture, QStringLiteral("/home"), QSize{480, 860}, std::move(extra));
        if (!startMusic())
            qWarning() << "the music did not start";
        window->router()->push(QStringLiteral("/reels"));
        if (!QTest::qWaitFor([&window] { return window->find(QStringLiteral("reelsPager")) != nullptr; }, 10000))
            qWarning() << "the reels page did not open";
        window->settle();
        return window;
    }

    static ReelsScreenState* pageState(CatalogWindow& window)
    {
        QQuickItem* screen = window.find(QStringLiteral("reelsScreen"), false);
        return screen ? qobject_cast<ReelsScreenState*>(screen->property("page").value<QObject*>()) : nullptr;
    }

    ScriptedVideoPlayer* playerOf(int reel) { return m_script->latestFor(QStringLiteral("reel-%1.mp4").arg(reel)); }

    static QString soundIcon(CatalogWindow& window)
    {
        return window.find(QStringLiteral("reelsSoundIcon"))->property("name").toString();
    }

private slots:
    void initTestCase() { m_fixture = std::make_unique<HandlerFixture>(); }
    void cleanupTestCase() { m_fixture.reset(); }
    void init()
    {
        m_fixture->reset();
        m_script = std::make_unique<PlayerScript>();
    }
    void cleanup()
    {
        // Nothing of a page is left to resume once its script is gone.
        QCOMPARE(m_script->live, 0);
        m_script.reset();
    }

    void soundOnPausesTheMusicAndOffDoesNotResumeIt()
    {
        auto window = openReels();
        QTRY_VERIFY(pageState(*window)->drawsVideo());
        QTRY_VERIFY(playerOf(1701) && playerOf(1701)->playing());
        QCOMPARE(playerOf(1701)->volume, 1.0);
        QVERIFY(playerOf(1701)->looping);
        QTRY_VERIFY(!musicPlaying());
        QCOMPARE(soundIcon(*window), QStringLiteral("volume_up"));
        // The views read the players, which stay the pool's: the script engine never collects them.
        const int live = m_script->live;
        window->window->view().engine()->collectGarbage();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(m_script->made.size(), live);
        QVERIFY(playerOf(1701));
        // The neighbour waits prepared, silent and paused.
        QTRY_VERIFY(playerOf(1702) && playerOf(1702)->initialised());
        QVERIFY(!playerOf(1702)->playing());
        QCOMPARE(playerOf(1702)->volume, 0.0);

        window->click(QStringLiteral("reelsSound"));
        QTRY_VERIFY(pageState(*window)->muted());
        QCOMPARE(soundIcon(*window), QStringLiteral("volume_off"));
        QCOMPARE(playerOf(1701)->volume, 0.0);
        QTest::qWait(300);
        QVERIFY(!musicPlaying());

        QVERIFY(startMusic());
        window->click(QStringLiteral("reelsSound"));
        QTRY_VERIFY(!pageState(*window)->muted());
        QTRY_VERIFY(!musicPlaying());
        QCOMPARE(playerOf(1701)->volume, 1.0);
        // Paused neighbours get their sound back too, and stay paused.
        QCOMPARE(playerOf(1702)->volume, 1.0);
        QVERIFY(!playerOf(1702)->playing());

        // Space on the pager pauses the reel shown, and its play icon shows.
        window->find(QStringLiteral("reelsPager"))->forceActiveFocus();
        QTest::keyClick(&window->window->view(), Qt::Key_Space);
        QTRY_VERIFY(!playerOf(1701)->playing());
        QVERIFY(window->find(QStringLiteral("reelPaused")));

        window->router()->leave();
        QTRY_VERIFY(!window->find(QStringLiteral("reelsScreen"), false));
        QTRY_COMPARE(m_script->live, 0);
    }

    void aCoveredPageSilencesItsReelUntilItIsBack()
    {
        auto window = openReels();
        QTRY_VERIFY(playerOf(1701) && playerOf(1701)->playing());
        window->router()->push(QStringLiteral("/post/1029"));
        QTRY_VERIFY(!playerOf(1701)->playing());
        QVERIFY(window->find(QStringLiteral("reelsScreen"), false));
        window->router()->pop();
        QTRY_VERIFY(playerOf(1701)->playing());
        // A reel paused by hand stays paused when the page comes back.
        pageState(*window)->togglePlay(0);
        QTRY_VERIFY(!playerOf(1701)->playing());
        window->router()->push(QStringLiteral("/post/1029"));
        QTRY_VERIFY(!window->find(QStringLiteral("reelsScreen")));
        window->router()->pop();
        QTRY_VERIFY(window->find(QStringLiteral("reelsScreen")));
        QTest::qWait(200);
        QVERIFY(!playerOf(1701)->playing());
    }

    void aReelRefusedWithSoundPlaysMutedAndLeavesTheMusic()
    {
        m_script->refusedPlays = 1;
        auto window = openReels();
        QTRY_VERIFY(playerOf(1701) && playerOf(1701)->playing());
        QVERIFY(pageState(*window)->muted());
        QCOMPARE(playerOf(1701)->volume, 0.0);
        QCOMPARE(soundIcon(*window), QStringLiteral("volume_off"));
        QTest::qWait(300);
        QVERIFY(musicPlaying());

        // The next reel starts muted as well.
        window->find(QStringLiteral("reelsPager"))->setProperty("currentIndex", 1);
        QTRY_VERIFY(playerOf(1702) && playerOf(1702)->playing());
        QCOMPARE(playerOf(1702)->volume, 0.0);
        QVERIFY(!playerOf(1701)->playing());
        QVERIFY(musicPlaying());

        window->router()->leave();
        QTRY_COMPARE(m_script->live, 0);
    }
};

LIRAFON_TEST_MAIN(TestReelsSound)
#include "tst_reels_sound.moc"
