// The reel player pool with libmpv's players, each drawn by a view of its page in a window on
// OpenGL: the handles a focus leaves, overlapping focuses over slow media settling on the newest
// page with at most three handles, a disposal while a player opens, and addresses that are never
// handed to libmpv.
#include "await.h"
#include "background_focus.h"
#include "fake_service_process.h"
#include "generated_video.h"
#include "test_environment.h"

#include "core/utils/uncaught_errors.h"

#include "services/video/mpv_video_player.h"
#include "services/video/mpv_video_view.h"
#include "services/video/reel_player_pool.h"
#include "services/video/reel_video_cache.h"

#include <QDir>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QtTest>

using namespace lirafon;
using namespace lirafon::test;

namespace {

// Drives a ReelPlayerPool with libmpv players over media from a local service process, and judges
// it by the pages it holds, its controllers and MpvVideoPlayer's count of live handles. The
// service and a window with one view per page last for the whole run, while a test makes its own
// pool, whose playersChanged signal hands the surfaces to the views. The service is reset and the
// cache folder emptied before a test, and cleanup waits for the handle count to reach zero, so
// tests may compare absolute counts.
constexpr int kPages = 8;

// The null audio output lets mpv play on a machine without a sound device.
MpvOptions silentOutput()
{
    return {{"ao", "null"}};
}

} // namespace

class TestReelPlayerPoolMpv : public QObject {
    Q_OBJECT

    std::unique_ptr<FakeServiceProcess> m_service;
    std::unique_ptr<QQuickWindow> m_window;
    // Plain pointers, indexed by page: the views are created under the window's content item and
    // must not be used once cleanupTestCase has dropped the window.
    QList<MpvVideoView*> m_views;

    QStringList urls() const
    {
        QStringList all;
        for (int i = 0; i < kPages; ++i)
            all.append(m_service->siteUrl() + QStringLiteral("/media/video/reel-%1.mp4").arg(i));
        return all;
    }

    // Every page's view draws what the pool has for that page, from the moment a player opens.
    std::shared_ptr<ReelPlayerPool> makePool()
    {
        auto pool = ReelPlayerPool::create([](const AudioSource& source) -> std::shared_ptr<VideoPlayer> {
            return MpvVideoPlayer::create(source, silentOutput());
        });
        // The lambda captures a raw pointer because a shared one, held by a connection of the
        // pool's own signal, would keep the pool alive for good. Every view is set again on a
        // change, so a page that lost its player is updated as well.
        connect(pool.get(), &ReelPlayerPool::playersChanged, this, [this, raw = pool.get()] {
            for (int page = 0; page < m_views.size(); ++page)
                m_views[page]->setPlayer(raw->surfaceAt(page));
        });
        return pool;
    }

    // With pages 0 and 1 held and page 0 wanted, controller 0 must play and controller 1 must not.
    // The loop alone would pass for an empty pool, so the last line also asks for a controller on
    // the wanted page.
    static bool onlyPlays(const ReelPlayerPool& pool, int page)
    {
        for (const int held : pool.pages()) {
            if (pool.controllerAt(held)->playing() != (held == page))
                return false;
        }
        return pool.controllerAt(page) && pool.controllerAt(page)->playing();
    }

private slots:
    void initTestCase()
    {
        // Qt takes the graphics API only before the first QQuickWindow is made.
        QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
        const QString media = isolatedRoot() + QStringLiteral("/pool-mpv-media");
        QVERIFY(QDir().mkpath(media + QStringLiteral("/video")));
        const QString clip = media + QStringLiteral("/video/clip.mp4");
        QVERIFY(writeTestVideo(clip, {180, 320}));
        // Links give the pages different addresses, and so different cache files, from a single
        // generated clip.
        for (int i = 0; i < kPages; ++i)
            QVERIFY(QFile::link(clip, media + QStringLiteral("/video/reel-%1.mp4").arg(i)));
        m_service = std::make_unique<FakeServiceProcess>(QStringLiteral(LIRAFON_DEMO_FIXTURES), media);

        m_window = std::make_unique<QQuickWindow>();
        // The window is 480 wide; the last view starts at 420 and ends at 476, so all eight lie
        // inside it.
        m_window->resize(kPages * 60, 110);
        for (int page = 0; page < kPages; ++page) {
            auto* view = new MpvVideoView(m_window->contentItem());
            view->setPosition(QPointF(page * 60, 0));
            view->setSize(QSizeF(56, 100));
            m_views.append(view);
        }
        m_window->show();
        // Qt Quick draws only an exposed window, and the views need it to draw.
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    void cleanupTestCase()
    {
        m_window.reset();
        m_service.reset();
    }
    void init()
    {
        m_service->reset();
        // Cache files are found by address alone and the tests reuse the same addresses, so a file
        // left by an earlier test could stand in for a download that this one delays, holds or
        // fails.
        const QDir cache(ReelVideoCache::folder());
        for (const QString& name : cache.entryList(QDir::Files | QDir::Hidden))
            QFile::remove(cache.filePath(name));
    }
    void cleanup() { QTRY_COMPARE_WITH_TIMEOUT(MpvVideoPlayer::liveHandles(), 0, 20000); }

    void aFocusOpensThePageAndItsNeighbour()
    {
        const auto pool = makePool();
        await(pool->focus(0, urls()));
        QVERIFY(onlyPlays(*pool, 0));
        // The neighbour opens behind the focus, hence the wait. Page 0 has none before it, so two
        // players are the full set; page 2 is only preloaded as a file, and page 3 is left alone.
        QTRY_COMPARE_WITH_TIMEOUT(pool->pages().size(), 2, 20000);
        QCOMPARE(MpvVideoPlayer::liveHandles(), 2);
        QTRY_VERIFY(QFile::exists(ReelVideoCache::pathFor(urls().at(2))));
        QVERIFY(!QFile::exists(ReelVideoCache::pathFor(urls().at(3))));
        QCOMPARE(pool->controllerAt(1)->aspectRatio(), 180.0 / 320.0);
        QVERIFY(!pool->controllerAt(1)->playing());
        await(pool->dispose());
        QCOMPARE(MpvVideoPlayer::liveHandles(), 0);
    }

    // The last page of a row is where the pool must settle: 3, 1 and 0, with three, three and two
    // players.
    void overlappingFocusesOverSlowMediaSettleOnTheNewest_data()
    {
        QTest::addColumn<QList<int>>("focuses");
        QTest::newRow("swipes down") << QList<int>{0, 1, 2, 3};
        QTest::newRow("down and back") << QList<int>{2, 3, 2, 1};
        QTest::newRow("a jump and back") << QList<int>{0, 6, 0};
    }
    void overlappingFocusesOverSlowMediaSettleOnTheNewest()
    {
        QFETCH(QList<int>, focuses);
        // Delays run 150, 240, 330 ms and repeat. Focuses come 60 ms apart, so the next one
        // arrives while the media of the one before is still delayed.
        for (int i = 0; i < kPages; ++i)
            m_service->control(QStringLiteral("delay"), {{"path", QStringLiteral("/media/video/reel-%1.mp4").arg(i)}, {"ms", 150 + 90 * (i % 3)}});
        const auto pool = makePool();
        int mostHandles = 0;
        QList<std::shared_ptr<bool>> finished;
        for (const int page : focuses) {
            finished.append(focusInBackground(pool, page, urls()));
            QTest::qWait(60);
        }
        // Overtaken focuses must finish too, not just the newest.
        QTRY_VERIFY_WITH_TIMEOUT(std::all_of(finished.cbegin(), finished.cend(), [](const auto& done) { return *done; }), 30000);
        const int newest = focuses.last();
        // The newest page and its existing neighbours: three in the middle, two at page 0 or page
        // 7.
        const int window = (newest > 0 ? 1 : 0) + 1 + (newest < kPages - 1 ? 1 : 0);
        QTRY_COMPARE_WITH_TIMEOUT(pool->pages().size(), window, 30000);
        QTRY_COMPARE_WITH_TIMEOUT(MpvVideoPlayer::liveHandles(), window, 30000);
        mostHandles = MpvVideoPlayer::liveHandles();
        QVERIFY(mostHandles <= 3);
        QVERIFY(onlyPlays(*pool, newest));
        for (const int held : pool->pages())
            QVERIFY(std::abs(held - newest) <= 1);
        await(pool->dispose());
    }

    void aDisposalWhileAPlayerOpensLeavesNoHandle()
    {
        // The held answer keeps the player opening, which is why the focus is detached: awaiting
        // it here would block before the disposal.
        m_service->control(QStringLiteral("hold"), {{"path", "/media/video/reel-0.mp4"}});
        const auto pool = makePool();
        lirafon::detach(pool->focus(0, urls()));
        QTRY_COMPARE_WITH_TIMEOUT(MpvVideoPlayer::liveHandles(), 1, 20000);
        QVERIFY(pool->surfaceAt(0));
        await(pool->dispose());
        QTRY_COMPARE_WITH_TIMEOUT(MpvVideoPlayer::liveHandles(), 0, 20000);
        QVERIFY(pool->pages().isEmpty());
    }

    // The view holds the failed player's render context until it lets go; the player lives until
    // then, so libmpv is never closed under the context.
    void aVideoTheServiceLacksLeavesThePageWithoutAPlayer()
    {
        // This command takes the path below the media folder, whereas "delay" and "hold" take the
        // whole request path.
        m_service->control(QStringLiteral("fail-media"), {{"path", "video/reel-0.mp4"}, {"status", 404}});
        const auto pool = makePool();
        await(pool->focus(0, urls()));
        // The focus returns normally although its page failed, and the neighbour still opens. The
        // handle count is waited for because the failed player lives on until its view releases
        // it.
        QVERIFY(!pool->controllerAt(0));
        QTRY_VERIFY_WITH_TIMEOUT(pool->controllerAt(1), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(MpvVideoPlayer::liveHandles(), 1, 20000);
        // A later focus tries the page again.
        m_service->control(QStringLiteral("reset"));
        await(pool->focus(0, urls()));
        QVERIFY(pool->controllerAt(0) && pool->controllerAt(0)->playing());
        await(pool->dispose());
    }

    // The first two schemes are mpv's own and need no network, so mpv itself would not turn them
    // away as unreachable.
    void addressesOtherThanTheWebsAreNeverOpened_data()
    {
        QTest::addColumn<QString>("url");
        QTest::newRow("a generated source") << "lavfi://testsrc";
        QTest::newRow("an edit list") << "edl://%10%/etc/hostname";
        QTest::newRow("a file URL") << "file:///etc/hostname";
        QTest::newRow("a relative path") << "reel-1.mp4";
    }
    void addressesOtherThanTheWebsAreNeverOpened()
    {
        QFETCH(QString, url);
        const auto pool = makePool();
        // Both pages carry the address, so the neighbour's opening and preload are tested along
        // with the focused page.
        await(pool->focus(0, QStringList{url, url}));
        QCOMPARE(MpvVideoPlayer::liveHandles(), 0);
        QVERIFY(pool->pages().isEmpty());
        QVERIFY(QDir(ReelVideoCache::folder()).entryList(QDir::Files | QDir::Hidden).isEmpty());
        await(pool->dispose());
    }
};

LIRAFON_TEST_MAIN(TestReelPlayerPoolMpv)
#include "tst_reel_player_pool_mpv.moc"
