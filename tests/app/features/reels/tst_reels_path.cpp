// One whole path through the reels with libmpv drawing on a display: music plays, a reel tile
// opens the reels page at its reel, which plays with sound and pauses the music; a like and a
// comment go to the service; leaving the page releases every player and leaves the music paused.
// A layout switch under a playing reel keeps its one player playing. Hostile video addresses
// from the service (a redirect to a local file, a script address) play nothing and take nothing
// down, also when one such reel follows another.
#include "../catalog_window.h"

#include "features/reels/reels_screen_state.h"
#include "services/video/mpv_video_player.h"

#include "await.h"
#include "client_harness.h"
#include "generated_video.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

using namespace lirafon;
using namespace lirafon::test;

namespace {

constexpr qint64 kMusicPost = 1021;
constexpr qint64 kArtistWithReel = 104; // its one reel is 1702

} // namespace

class TestReelsPath : public QObject {
    Q_OBJECT

    std::unique_ptr<HandlerFixture> m_fixture;

    static ReelsScreenState* pageState(CatalogWindow& window)
    {
        QQuickItem* screen = window.find(QStringLiteral("reelsScreen"));
        return screen ? qobject_cast<ReelsScreenState*>(screen->property("page").value<QObject*>()) : nullptr;
    }

    static VideoPlayer* shownPlayer(CatalogWindow& window)
    {
        ReelsScreenState* state = pageState(window);
        return state && state->currentPage() >= 0 ? state->playerAt(state->currentPage()) : nullptr;
    }

    bool musicPlaying() { return m_fixture->handler->playbackState().value().playing; }

    // The demo catalog with the video addresses of the first reels replaced, in feed order.
    void serveReelVideos(const QStringList& videos)
    {
        QFile file(QStringLiteral(LIRAFON_DEMO_FIXTURES "/catalog.json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QJsonObject catalog = QJsonDocument::fromJson(file.readAll()).object();
        QJsonArray reels = catalog.value("reels").toArray();
        for (int at = 0; at < videos.size(); ++at) {
            QJsonObject reel = reels[at].toObject();
            reel.insert("video", videos.at(at));
            reels[at] = reel;
        }
        catalog.insert("reels", reels);
        serveFixture(*m_fixture->service, QStringLiteral("catalog"), catalog);
    }

private slots:
    void initTestCase()
    {
        m_fixture = std::make_unique<HandlerFixture>();
        const QDir media(m_fixture->mediaFolder());
        QVERIFY(media.mkpath(QStringLiteral("video")));
        const QString clip = media.filePath(QStringLiteral("video/clip.mp4"));
        QVERIFY(writeTestVideo(clip, {180, 320}));
        for (qint64 id = 1701; id <= 1745; ++id)
            QVERIFY(QFile::link(clip, media.filePath(QStringLiteral("video/reel-%1.mp4").arg(id))));
    }
    void cleanupTestCase() { m_fixture.reset(); }
    void init() { m_fixture->reset(); }
    void cleanup() { QTRY_COMPARE_WITH_TIMEOUT(MpvVideoPlayer::liveHandles(), 0, 20000); }

    void fromATileThroughAReelAndBack()
    {
        std::vector<Override> extra;
        extra.push_back(videoPlayerOptionsProvider.overrideWithValue(MpvOptions{{"ao", "null"}}));
        CatalogWindow window(*m_fixture, QStringLiteral("/artist/%1").arg(kArtistWithReel), QSize{1280, 860}, std::move(extra));
        await(m_fixture->handler->playTrack(kMusicPost, 0));
        QTRY_VERIFY_WITH_TIMEOUT(musicPlaying(), 10000);

        QTRY_VERIFY_WITH_TIMEOUT(window.find(QStringLiteral("artistTab_reels")), 10000);
        window.click(QStringLiteral("artistTab_reels"));
        QTRY_VERIFY(window.find(QStringLiteral("reelTile")));
        window.click(CatalogWindow::find(window.find(QStringLiteral("reelTile")), QStringLiteral("reelTileArea")));
        QTRY_COMPARE(window.router()->location(), QStringLiteral("/reels/1702"));

        // The reel plays with sound, which pauses the music; its neighbours wait.
        QTRY_VERIFY_WITH_TIMEOUT(shownPlayer(window) && shownPlayer(window)->playing(), 30000);
        QCOMPARE(pageState(window)->currentPage(), 1);
        QTRY_VERIFY(!musicPlaying());
        QTRY_VERIFY_WITH_TIMEOUT(MpvVideoPlayer::liveHandles() == 3, 30000);
        // The video shows over the poster.
        QQuickItem* page = window.find(QStringLiteral("reelsPager"))->property("currentItem").value<QQuickItem*>();
        QVERIFY(page);
        QVERIFY(CatalogWindow::find(page, QStringLiteral("reelVideoView")));
        QVERIFY(!CatalogWindow::find(page, QStringLiteral("reelPoster")));

        // A like and a comment.
        window.click(CatalogWindow::find(CatalogWindow::find(page, QStringLiteral("reelLike")), QStringLiteral("reelActionButton")));
        QTRY_COMPARE(m_fixture->requests("POST", "/releases/1702/like").size(), 1);
        window.click(CatalogWindow::find(CatalogWindow::find(page, QStringLiteral("reelComments")), QStringLiteral("reelActionButton")));
        QQuickItem* field = nullptr;
        QTRY_VERIFY((field = CatalogWindow::find(window.window->view().contentItem(), QStringLiteral("composeField"))) != nullptr);
        field->setProperty("text", QStringLiteral("چه ریلز خوبی"));
        window.click(CatalogWindow::find(window.window->view().contentItem(), QStringLiteral("composeSend")));
        QTRY_COMPARE(m_fixture->requests("POST", "/releases/1702/comments").size(), 1);
        QTest::keyClick(&window.window->view(), Qt::Key_Escape);
        QTRY_VERIFY(!CatalogWindow::find(window.window->view().contentItem(), QStringLiteral("reelCommentsSheet")));

        // Back: no player is left, and the music stays paused.
        window.router()->leave();
        QTRY_VERIFY(!window.find(QStringLiteral("reelsScreen"), false));
        QTRY_COMPARE_WITH_TIMEOUT(MpvVideoPlayer::liveHandles(), 0, 20000);
        QTest::qWait(300);
        QVERIFY(!musicPlaying());
    }

    // Crossing the width where the page changes its layout makes the page's video view anew; the
    // reel's player goes on into the new view, and no other player starts.
    void aLayoutSwitchKeepsTheReelPlaying()
    {
        std::vector<Override> extra;
        extra.push_back(videoPlayerOptionsProvider.overrideWithValue(MpvOptions{{"ao", "null"}}));
        CatalogWindow window(*m_fixture, QStringLiteral("/reels"), QSize{600, 860}, std::move(extra));
        QTRY_VERIFY_WITH_TIMEOUT(shownPlayer(window) && shownPlayer(window)->playing(), 30000);
        // The first reel and the next one.
        QTRY_VERIFY_WITH_TIMEOUT(MpvVideoPlayer::liveHandles() == 2, 30000);
        VideoPlayer* const playing = shownPlayer(window);
        const int shownPage = pageState(window)->currentPage();
        const auto playersPlaying = [&window] {
            ReelsScreenState* state = pageState(window);
            int count = 0;
            for (int page = 0; page < state->count(); ++page) {
                VideoPlayer* player = state->playerAt(page);
                count += player && player->playing() ? 1 : 0;
            }
            return count;
        };
        for (const int width : {599, 600, 599, 600, 599}) {
            window.resize(width);
            window.settle();
            const bool wide = width >= 600;
            QQuickItem* page = nullptr;
            QTRY_VERIFY((page = window.find(QStringLiteral("reelsPager"))->property("currentItem").value<QQuickItem*>()) != nullptr);
            QTRY_VERIFY(CatalogWindow::find(page, wide ? QStringLiteral("reelWide") : QStringLiteral("reelNarrow")) != nullptr);
            QTRY_VERIFY_WITH_TIMEOUT(CatalogWindow::find(page, QStringLiteral("reelVideoView")) != nullptr, 10000);
            QTRY_VERIFY_WITH_TIMEOUT(!CatalogWindow::find(page, QStringLiteral("reelPoster")), 10000);
            QCOMPARE(pageState(window)->currentPage(), shownPage);
            QCOMPARE(shownPlayer(window), playing);
            QVERIFY(playing->playing());
            QCOMPARE(playersPlaying(), 1);
            // No player is made for the switch.
            QVERIFY(MpvVideoPlayer::liveHandles() <= 2);
        }
        // The reel goes on: its position moves (a loop may bring it back to the start).
        auto* mpv = qobject_cast<MpvVideoPlayer*>(playing);
        QVERIFY(mpv);
        const double before = mpv->position();
        QTRY_VERIFY_WITH_TIMEOUT(mpv->position() != before, 10000);
    }

    // Reel 1701's address answers with a redirect to a local file, 1702's is a script address;
    // the page goes from one to the other and on to a reel that plays. (Addresses of their own,
    // so that no earlier case's cached video stands in.)
    void hostileAddressesPlayNothingAndTakeNothingDown()
    {
        serveReelVideos({m_fixture->service->siteUrl() + QStringLiteral("/media/video/hostile.mp4"), QStringLiteral("javascript:alert(1)")});
        m_fixture->service->control(QStringLiteral("redirect-media"), {{"path", "video/hostile.mp4"}, {"location", "file:///etc/passwd"}});
        std::vector<Override> extra;
        extra.push_back(videoPlayerOptionsProvider.overrideWithValue(MpvOptions{{"ao", "null"}}));
        CatalogWindow window(*m_fixture, QStringLiteral("/home"), QSize{480, 860}, std::move(extra));
        const auto hostileFetches = [this] {
            return m_fixture->service->control(QStringLiteral("media-requests")).toArray().toVariantList().count(QStringLiteral("video/hostile.mp4"));
        };
        window.router()->push(QStringLiteral("/reels/1701"));
        QTRY_VERIFY_WITH_TIMEOUT(hostileFetches() > 0, 30000);
        // Back and forth: the first reel's page left or replaced, the second pushed or put in its
        // place, at once or after the redirect was answered again.
        for (int round = 0; round < 6; ++round) {
            const qsizetype fetched = hostileFetches();
            if (round % 2 == 0) {
                window.router()->leave();
                window.router()->push(QStringLiteral("/reels/1701"));
            } else {
                window.router()->go(QStringLiteral("/reels/1701"));
            }
            if (round >= 2)
                QTRY_VERIFY_WITH_TIMEOUT(hostileFetches() > fetched, 30000);
            if (round % 3 == 0)
                window.router()->push(QStringLiteral("/reels/1702"));
            else
                window.router()->go(QStringLiteral("/reels/1702"));
            QTRY_COMPARE(window.router()->location(), QStringLiteral("/reels/1702"));
            if (round >= 4)
                window.settle();
        }
        QTRY_VERIFY_WITH_TIMEOUT(pageState(window) && pageState(window)->currentPage() == 1, 10000);
        // Neither hostile reel has a player; the next reel plays.
        QTRY_VERIFY_WITH_TIMEOUT(!pageState(window)->playerAt(0), 10000);
        QVERIFY(!pageState(window)->playerAt(1));
        window.find(QStringLiteral("reelsPager"))->setProperty("currentIndex", 2);
        QTRY_VERIFY_WITH_TIMEOUT(shownPlayer(window) && shownPlayer(window)->playing(), 30000);
        QCOMPARE(pageState(window)->currentPage(), 2);
    }

    // The window closes with reels playing and opening: the players are released in order, before
    // the client's services go, and nothing of them resumes afterwards.
    void closingTheWindowOnPlayingReels()
    {
        std::vector<Override> extra;
        extra.push_back(videoPlayerOptionsProvider.overrideWithValue(MpvOptions{{"ao", "null"}}));
        auto window = std::make_unique<CatalogWindow>(*m_fixture, QStringLiteral("/reels"), QSize{480, 860}, std::move(extra));
        QTRY_VERIFY_WITH_TIMEOUT(shownPlayer(*window) && shownPlayer(*window)->playing(), 30000);
        // The next reel's file is held back, so its player is still opening when the window goes.
        m_fixture->service->control(QStringLiteral("hold"), {{"path", "/media/video/reel-1703.mp4"}});
        window->find(QStringLiteral("reelsPager"))->setProperty("currentIndex", 1);
        QTRY_VERIFY_WITH_TIMEOUT(MpvVideoPlayer::liveHandles() == 3, 30000);
        window.reset();
        QTRY_COMPARE_WITH_TIMEOUT(MpvVideoPlayer::liveHandles(), 0, 20000);
        QTest::qWait(500);
    }
};

LIRAFON_TEST_MAIN(TestReelsPath)
#include "tst_reels_path.moc"
