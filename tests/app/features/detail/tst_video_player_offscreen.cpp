// The music-video page where the window draws without OpenGL (the offscreen platform's software
// renderer): it says so with only the back button, makes no player and leaves the music playing.
#include "video_window.h"

#include "widgets/video/video_texts.h"

using namespace lirafon;
using namespace lirafon::test;

class TestVideoPlayerOffscreen : public QObject {
    Q_OBJECT

    std::unique_ptr<HandlerFixture> m_fixture;

private slots:
    void initTestCase() { m_fixture = std::make_unique<HandlerFixture>(); }
    void cleanupTestCase() { m_fixture.reset(); }
    void init() { m_fixture->reset(); }

    void withoutOpenGlNoPlayerIsMade()
    {
        // Both entries have an address, so the page cannot stop at the error for a video without a
        // playable quality; the missing OpenGL has to be what it reports.
        VideoWindow page(*m_fixture, QJsonArray{videoEntry("480p", "/media/video/a.mp4"), videoEntry("720p", "/media/video/b.mp4")});
        QVERIFY(page.openVideo());
        QTRY_COMPARE(page.state()->error(), videoText(video_texts::kNoOpenGl));
        QVERIFY(page.state()->noOpenGl());
        QQuickItem* error = page.window->find(QStringLiteral("videoError"));
        QVERIFY(error);
        // There is no retry, as another try would meet the same renderer.
        QVERIFY(!page.window->find(QStringLiteral("cvEmptyStateAction")));
        QVERIFY(page.window->find(QStringLiteral("videoBack")));
        QVERIFY(!page.window->find(QStringLiteral("videoTitle")));
        QVERIFY(!page.window->find(QStringLiteral("videoQualityButton")));
        QVERIFY(!page.window->find(QStringLiteral("videoView"), false));
        QVERIFY(!page.state()->surface());
        // Gives a player made late, or a request sent late, the time to show up before both are
        // checked to be absent.
        page.window->settle();
        QCOMPARE(MpvVideoPlayer::liveHandles(), 0);
        QCOMPARE(page.videoRequests(), QStringList());
        QVERIFY(page.musicPlaying());
        page.window->click(QStringLiteral("videoBack"));
        // Leaving must not touch the music either, which was never paused here.
        QTRY_VERIFY(!page.screen());
        QVERIFY(page.musicPlaying());
    }
};

LIRAFON_TEST_MAIN(TestVideoPlayerOffscreen)
#include "tst_video_player_offscreen.moc"
