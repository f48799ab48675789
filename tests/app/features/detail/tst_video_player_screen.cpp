// The music-video page end to end, from the post page's card in the client's root view, with real
// libmpv drawing into the OpenGL scene graph under Xvfb: which source plays and how the quality
// menu lists them, the music it pauses, the picture in the file's proportions, the overlay's 3 s on
// the test's clock, the last frame of an ended video, quality changes, failures and their retry, a
// stream cut off while it plays, openings that overtake each other, and the page closed while it
// loads.
#include "video_window.h"

#include "providers/app_config_providers.h"
#include "features/detail/detail_texts.h"

using namespace lirafon;
using namespace lirafon::test;

namespace {

QString mediaUrl(const QString& name)
{
    return QStringLiteral("/media/video/") + name;
}

// Runs from the lowest quality to the highest. The page plays the last entry with an address and
// its menu lists them in reverse, so menu row 0 is 1080p, row 1 is 720p and row 2 is 480p. The
// indexes given to chooseQuality count in that menu order, not in this one.
QJsonArray threeQualities()
{
    return {videoEntry("480p", mediaUrl("clip-480.mp4")), videoEntry("720p", mediaUrl("clip-720.mp4")),
            videoEntry("1080p", mediaUrl("clip-1080.webm"))};
}

} // namespace

// A VideoWindow serves the given sources and opens the page from the post's card; page.state() is
// then the page's state, with its player, error and qualities. Two clocks are at work: the
// overlay's 3 s pass only when a test advances the fixture's clock, while libmpv loads and plays
// in real time, hence the long timeouts. Players are torn down asynchronously, so their number is
// waited for rather than read once.
class TestVideoPlayerScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<HandlerFixture> m_fixture;

    // The place on disk of what mediaUrl addresses: clip-720.mp4 lies in the media folder's video
    // directory, is served under /media/video/ and appears among the requests as
    // video/clip-720.mp4.
    QString videoFile(const QString& name) const { return m_fixture->mediaFolder() + QStringLiteral("/video/") + name; }

    // Every player made so far is gone: its render context freed and its handle destroyed.
    static bool noHandles() { return QTest::qWaitFor([] { return MpvVideoPlayer::liveHandles() == 0; }, 15000); }

    // The grab shows the colourful test pattern across the view's middle row.
    static bool showsThePattern(const QImage& shot, QQuickItem* view)
    {
        // The view's box in scene coordinates is used directly to index the grab's pixels, which
        // needs a device pixel ratio of 1.
        const QRectF box = view->mapRectToScene(QRectF(0, 0, view->width(), view->height()));
        QSet<QRgb> colours;
        // Takes a sample each 37 pixels, staying 20 away from both ends. The mask drops alpha and
        // the low four bits of each channel, so shades that differ slightly from compression or
        // scaling count as one colour: 0x123456 and 0x133557 both become 0x103050.
        for (int x = int(box.left()) + 20; x < int(box.right()) - 20; x += 37)
            colours.insert(shot.pixel(x, int(box.center().y())) & 0xf0f0f0);
        // A black or evenly filled view gives a single colour, far below the six needed.
        if (colours.size() < 6)
            qWarning() << "the picture has" << colours.size() << "colours";
        return colours.size() >= 6;
    }

private slots:
    void initTestCase()
    {
        m_fixture = std::make_unique<HandlerFixture>();
        // The directory has to exist before the clips are written into it.
        QVERIFY(QDir(m_fixture->mediaFolder()).mkpath(QStringLiteral("video")));
        // 4:3 beside 16:9, so that the page's proportions follow the file.
        QVERIFY(writeTestVideo(videoFile("clip-480.mp4"), {640, 480}));
        QVERIFY(writeTestVideo(videoFile("clip-720.mp4"), {1280, 720}));
        QVERIFY(writeTestVideo(videoFile("clip-1080.webm"), {1920, 1080}));
        // Two files that the service can deliver but the page must refuse: sound without a
        // picture, and text under a video's name.
        QVERIFY(writeTestAudio(videoFile("tone.m4a")));
        QVERIFY(writeTextFile(videoFile("notes.mp4"), "no video in here\n"));
    }
    void cleanupTestCase() { m_fixture.reset(); }
    void init() { m_fixture->reset(); }
    // Runs after the test's locals are destroyed, its window included, and so catches a player
    // that outlives its page. It also keeps a late teardown from disturbing the handle counts of
    // the next test.
    void cleanup() { QVERIFY(noHandles()); }

    void playsTheLastPlayableSource_data()
    {
        QTest::addColumn<QJsonArray>("videos");
        QTest::addColumn<QString>("played");
        QTest::addColumn<QStringList>("menu");
        QTest::newRow("three qualities") << threeQualities() << "video/clip-1080.webm" << QStringList{"1080p", "720p", "480p"};
        // An entry without an address neither plays nor appears in the menu: 1080p is skipped and
        // 720p, the last one left, plays.
        QTest::newRow("an empty address")
            << QJsonArray{videoEntry("480p", mediaUrl("clip-480.mp4")), videoEntry("720p", mediaUrl("clip-720.mp4")),
                          videoEntry("1080p", "")}
            << "video/clip-720.mp4" << QStringList{"720p", "480p"};
        QTest::newRow("one") << QJsonArray{videoEntry("480p", ""), videoEntry("720p", mediaUrl("clip-720.mp4"))}
                             << "video/clip-720.mp4" << QStringList{"720p"};
        QTest::newRow("none, the music plays on") << QJsonArray{videoEntry("720p", "")} << QString() << QStringList{};
    }
    void playsTheLastPlayableSource()
    {
        QFETCH(QJsonArray, videos);
        QFETCH(QString, played);
        QFETCH(QStringList, menu);
        VideoWindow page(*m_fixture, videos);
        // Confirms that music plays before the page opens; without it, the later check that the
        // page paused it would prove nothing.
        QVERIFY(page.musicPlaying());
        QVERIFY(page.openVideo());
        // The video page lies over the post without a location of its own.
        QCOMPARE(page.window->router()->location(), QStringLiteral("/post/%1").arg(kVideoPost));
        if (played.isEmpty()) {
            QTRY_COMPARE(page.state()->error(), videoText(video_player_texts::kNoPlayableQuality));
            QQuickItem* error = page.window->find(QStringLiteral("videoError"));
            QVERIFY(error);
            QVERIFY(!page.window->find(QStringLiteral("cvEmptyStateAction")));
            QVERIFY(page.window->find(QStringLiteral("videoBack")));
            QVERIFY(!page.window->find(QStringLiteral("videoQualityButton")));
            QVERIFY(page.musicPlaying());
            QCOMPARE(page.videoRequests(), QStringList());
        } else {
            QVERIFY(page.waitReady());
            // value(0) gives an empty string when nothing was requested, so the comparison fails
            // instead of the list access asserting.
            QCOMPARE(page.videoRequests().value(0), played);
            QVERIFY(!page.musicPlaying());
            QCOMPARE(page.state()->menuQualities(), menu);
            // One playable source has no menu to choose from.
            QQuickItem* button = page.window->find(QStringLiteral("videoQualityButton"));
            QCOMPARE(bool(button), menu.size() >= 2);
            if (button) {
                page.window->click(button);
                for (int row = 0; row < menu.size(); ++row) {
                    QQuickItem* item = nullptr;
                    QTRY_VERIFY(item = page.findAnywhere(QStringLiteral("videoQualityRow%1").arg(row)));
                    QCOMPARE(item->property("modelData").toString(), menu[row]);
                    // The mark sits on the top row, because the source that plays is the last
                    // playable one and the menu starts with it.
                    QCOMPARE(item->property("marked").toBool(), row == 0);
                    QCOMPARE(item->height(), 48.0);
                }
                // The row after the last must be missing, so an entry without an address cannot
                // have slipped in at the end.
                QVERIFY(!page.findAnywhere(QStringLiteral("videoQualityRow%1").arg(menu.size())));
            }
        }
        // Back: the page goes with its player; the music stays paused (or playing, if it was
        // never paused).
        page.window->click(QStringLiteral("videoBack"));
        QTRY_VERIFY(!page.screen());
        QVERIFY(page.window->find(QStringLiteral("postBody")));
        QVERIFY(noHandles());
        QCOMPARE(page.musicPlaying(), played.isEmpty());
    }

    void theCardShowsTheQualitiesWhileTheFeatureIsOn_data()
    {
        QTest::addColumn<QString>("configuration");
        QTest::addColumn<bool>("shown");
        QTest::newRow("on") << "on" << true;
        QTest::newRow("off") << "off" << false;
        // When the configuration cannot be read the card stays; it is the explicit false of the
        // row above that hides it.
        QTest::newRow("no configuration") << "none" << true;
    }
    void theCardShowsTheQualitiesWhileTheFeatureIsOn()
    {
        QFETCH(QString, configuration);
        QFETCH(bool, shown);
        if (configuration == u"off") {
            // The demo configuration is served with one flag changed, so all its other settings
            // stay as they are.
            QFile file(QStringLiteral(LIRAFON_DEMO_FIXTURES "/app_config.json"));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QJsonObject config = QJsonDocument::fromJson(file.readAll()).object();
            QJsonObject features = config.value("features").toObject();
            features.insert("video", false);
            // toObject() returned a copy, so the changed features have to be put back into the
            // configuration.
            config.insert("features", features);
            m_fixture->serve(QStringLiteral("app_config"), config);
        } else if (configuration == u"none") {
            failRoute(*m_fixture->service, QStringLiteral("/app/config"), 503);
        }
        // The post's page alone, without the start-up page that waits for a configuration.
        m_fixture->serve(QStringLiteral("catalog"), catalogWithVideos(threeQualities()));
        const std::unique_ptr<AppServices> services = startClientServices();
        saveOpenedSession(*m_fixture->service, *services->tokens);
        // The handler and the session are put into the services before overrides() passes them on
        // to the window.
        services->audioHandler = m_fixture->handler;
        QmlWindow window(services->overrides());
        QVERIFY(window.show(QStringLiteral("import Lirafon.Detail\nPostDetailScreen { postId: %1 }").arg(kVideoPost).toUtf8(),
                            QSize(1280, 860)));
        QTRY_VERIFY_WITH_TIMEOUT(window.find(QStringLiteral("postBody")), 10000);
        // Waits until the read has ended, with a value or with an error. The card's visibility
        // says nothing about the setting before that.
        QTRY_VERIFY(!window.container().read(appConfigProvider).isLoading());
        // Checks the set-up itself: the row without a configuration must really have none, and the
        // others must have got theirs.
        QCOMPARE(window.container().read(appConfigProvider).hasValue(), configuration != u"none");
        window.settle();
        // The lookup with false has to return the card even while it is hidden, since the "off"
        // row needs it found and not visible.
        QQuickItem* card = window.find(QStringLiteral("musicVideoCard"), false);
        QVERIFY(card);
        QCOMPARE(card->isVisible(), shown);
        QCOMPARE(card->property("title").toString(), videoText(detail_texts::kMusicVideo));
        // The card lists the qualities in the order of the entries, lowest first, the reverse of
        // the page's menu.
        QCOMPARE(card->property("subtitle").toString(), QStringLiteral("480p · 720p · 1080p"));
    }

    void thePictureKeepsTheFilesProportions()
    {
        VideoWindow page(*m_fixture, QJsonArray{videoEntry("480p", mediaUrl("clip-480.mp4"))}, false);
        QVERIFY(page.openVideo());
        QVERIFY(page.waitReady());
        QQuickItem* view = page.window->find(QStringLiteral("videoView"));
        QVERIFY(view);
        // The view takes the full height and its width follows the file: 860 × 4/3 is about
        // 1146.7, which leaves a bar of about 67 pixels on each side of the 1280 wide window.
        QCOMPARE(view->height(), 860.0);
        QVERIFY(qAbs(view->width() / view->height() - 4.0 / 3.0) < 0.01);
        // The overlay hides; the picture alone is left between black bars.
        m_fixture->clock->advance(std::chrono::seconds(3));
        QTRY_VERIFY(!page.window->find(QStringLiteral("videoControls")));
        QImage shot;
        // Grabs again until the pixel at the centre is brighter than 40 of 255, since early grabs
        // can come before a frame has been drawn. shot keeps the last grab for the checks below.
        QTRY_VERIFY_WITH_TIMEOUT((shot = page.window->window->view().grabWindow()).pixelColor(640, 430).value() > 40, 10000);
        // Both bars are sampled in their middle: a left edge at about 66.7 gives x = 33 on the
        // left and 1280 - 33 = 1247 on the right.
        const QPointF topLeft = view->mapToScene(QPointF(0, 0));
        QCOMPARE(shot.pixelColor(int(topLeft.x()) / 2, 430), QColor(Qt::black));
        QCOMPARE(shot.pixelColor(1280 - int(topLeft.x()) / 2, 430), QColor(Qt::black));
        QVERIFY(showsThePattern(shot, view));
    }

    void anEndedVideoKeepsItsLastFrameUntilPlayedAgain()
    {
        VideoWindow page(*m_fixture, QJsonArray{videoEntry("720p", mediaUrl("clip-720.mp4"))}, false);
        QVERIFY(page.openVideo());
        QVERIFY(page.waitReady());
        MpvVideoPlayer* player = page.state()->player();
        // Not playing alone would also hold before the start or during a pause; the position
        // beyond 3500 ms tells the end of the clip from those.
        QTRY_VERIFY_WITH_TIMEOUT(!player->playing() && player->position() > 3500, 15000);
        page.window->settle();
        // The end must not drop or replace the player, as it holds the last frame.
        QCOMPARE(page.state()->player(), player);
        QVERIFY(page.state()->error().isEmpty());
        QCOMPARE(MpvVideoPlayer::liveHandles(), 1);
        // Lets the overlay go, so that the sampled row shows the picture and not the controls over
        // it.
        m_fixture->clock->advance(std::chrono::seconds(3));
        QTRY_VERIFY(!page.window->find(QStringLiteral("videoControls")));
        QQuickItem* view = page.window->find(QStringLiteral("videoView"));
        QVERIFY(showsThePattern(page.window->window->view().grabWindow(), view));
        // Play starts it again from the beginning.
        page.window->click(QStringLiteral("videoView"));
        QTRY_VERIFY(page.window->find(QStringLiteral("videoControls")));
        page.window->click(QStringLiteral("videoPlayPause"));
        // A position below 1500 ms proves the restart: going on from the end would leave it above
        // 3500.
        QTRY_VERIFY(player->playing() && player->position() < 1500);
        QVERIFY(page.state()->error().isEmpty());
    }

    void theOverlayHidesThreeSecondsAfterTheLastInteraction()
    {
        VideoWindow page(*m_fixture, QJsonArray{videoEntry("720p", mediaUrl("clip-720.mp4"))}, false);
        QVERIFY(page.openVideo());
        // While the source loads the overlay stays, whatever the clock says.
        QVERIFY(page.window->find(QStringLiteral("videoControls")));
        QVERIFY(page.waitReady());
        // The two steps add up to exactly 3000 ms: the overlay is still there one millisecond
        // before and goes with the last one. Real time spent in between does not count.
        m_fixture->clock->advance(std::chrono::milliseconds(2999));
        QVERIFY(page.window->find(QStringLiteral("videoControls")));
        m_fixture->clock->advance(std::chrono::milliseconds(1));
        QTRY_VERIFY(!page.window->find(QStringLiteral("videoControls")));
        // A tap on the video shows it again, for another 3 s.
        page.window->click(QStringLiteral("videoView"));
        QTRY_VERIFY(page.window->find(QStringLiteral("videoControls")));
        m_fixture->clock->advance(std::chrono::seconds(2));
        // A press of pause restarts the 3 s.
        page.window->click(QStringLiteral("videoPlayPause"));
        // The press has to be handled before the clock moves on, or the restarted 3 s would begin
        // too late.
        QTRY_VERIFY(!page.state()->player()->playing());
        // This is 4.5 s after the tap but 2.5 s after the press, so the overlay can only still be
        // there because the press restarted the time. The next 500 ms complete the 3 s.
        m_fixture->clock->advance(std::chrono::milliseconds(2500));
        QVERIFY(page.window->find(QStringLiteral("videoControls")));
        m_fixture->clock->advance(std::chrono::milliseconds(500));
        QTRY_VERIFY(!page.window->find(QStringLiteral("videoControls")));
        // A tap while the overlay is shown lands on it, not on the video.
        page.window->click(QStringLiteral("videoView"));
        QTRY_VERIFY(page.window->find(QStringLiteral("videoControls")));
        page.window->click(QStringLiteral("videoView"));
        page.window->settle();
        QVERIFY(page.window->find(QStringLiteral("videoControls")));
    }

    void anotherQualityStartsWhereTheLastStopped()
    {
        VideoWindow page(*m_fixture, threeQualities(), false);
        QVERIFY(page.openVideo());
        QVERIFY(page.waitReady());
        MpvVideoPlayer* first = page.state()->player();
        // Plays well past the start, so that a new quality beginning at 0 would miss the 500 ms
        // tolerance below.
        QTRY_VERIFY_WITH_TIMEOUT(first->position() > 1200, 10000);
        // The quality that plays: nothing happens.
        page.state()->chooseQuality(0);
        page.window->settle();
        // The same player and still a single request: picking the quality that plays does not open
        // it again.
        QCOMPARE(page.state()->player(), first);
        QCOMPARE(page.videoRequests().size(), 1);

        // Paused, so that the position stands still and can be compared after the change.
        page.window->click(QStringLiteral("videoPlayPause"));
        QTRY_VERIFY(!first->playing());
        // Read before the pick, since the change replaces this player; first must not be used
        // after it.
        const double at = first->position();
        page.state()->chooseQuality(1);
        // The new quality and the loading state are in place as soon as chooseQuality returns, so
        // neither is waited for.
        QCOMPARE(page.state()->currentQuality(), QStringLiteral("720p"));
        QVERIFY(!page.state()->ready());
        QVERIFY(page.window->find(QStringLiteral("videoLoading")));
        QVERIFY(page.waitReady());
        QVERIFY(page.videoRequests().contains(QStringLiteral("video/clip-720.mp4")));
        QVERIFY2(qAbs(page.state()->player()->position() - at) <= 500,
                 qPrintable(QStringLiteral("%1 after %2").arg(page.state()->player()->position()).arg(at)));
        QCOMPARE(page.state()->markedRow(), 1);
        // The old player may still be on its way out when the new one is ready, hence the wait for
        // a single handle.
        QTRY_COMPARE(MpvVideoPlayer::liveHandles(), 1);
    }

    void aSourceThatFailsShowsTheErrorWithARetry_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("requested");
        QTest::newRow("not found") << mediaUrl("missing.mp4") << true;
        QTest::newRow("text") << mediaUrl("notes.mp4") << true;
        QTest::newRow("audio only") << mediaUrl("tone.m4a") << true;
        // This clip exists and plays when it is served, so the error comes from the kind of
        // address and not from the file. None of the last three rows may lead to a media request.
        QTest::newRow("a local file") << QStringLiteral("file:///%1").arg(videoFile("clip-720.mp4")) << false;
        QTest::newRow("a generator") << QStringLiteral("lavfi://testsrc2") << false;
        QTest::newRow("a relative address") << QStringLiteral("video/clip-720.mp4") << false;
    }
    void aSourceThatFailsShowsTheErrorWithARetry()
    {
        QFETCH(QString, url);
        QFETCH(bool, requested);
        VideoWindow page(*m_fixture, QJsonArray{videoEntry("720p", url)});
        QVERIFY(page.openVideo());
        QTRY_COMPARE_WITH_TIMEOUT(page.state()->error(), videoText(video_player_texts::kPlaybackFailed), 20000);
        QQuickItem* error = page.window->find(QStringLiteral("videoError"));
        QVERIFY(error);
        QCOMPARE(error->property("actionLabel").toString(), videoText(video_player_texts::kRetry));
        QVERIFY(page.window->find(QStringLiteral("cvEmptyStateAction")));
        // The view stays in the page but fully transparent, so nothing of the failed source shows
        // behind the error.
        QCOMPARE(page.window->find(QStringLiteral("videoView"), false)->opacity(), 0.0);
        QCOMPARE(!page.videoRequests().isEmpty(), requested);
        // The failed player is destroyed while the page is still open, not only when it closes.
        QVERIFY(noHandles());
        // The retry opens it again, and fails again.
        const qsizetype asked = page.videoRequests().size();
        // The error's text is the same before and after the retry, so waiting for it alone would
        // pass at once. The spy is set before the click and needs two changes, out of the error
        // and into it again.
        QSignalSpy changes(page.state(), &VideoPlayerState::stateChanged);
        page.window->click(QStringLiteral("cvEmptyStateAction"));
        QTRY_VERIFY(changes.size() >= 2);
        QTRY_COMPARE_WITH_TIMEOUT(page.state()->error(), videoText(video_player_texts::kPlaybackFailed), 20000);
        // A served address is asked for once more; a refused one still causes no request.
        QCOMPARE(page.videoRequests().size() > asked, requested);
        QVERIFY(noHandles());
        // A failure does not resume the music that opening the page paused.
        QVERIFY(!page.musicPlaying());
    }

    void aRetryAfterTheFileCameBackPlays()
    {
        // No file of this name exists yet, so the first opening has to fail.
        VideoWindow page(*m_fixture, QJsonArray{videoEntry("720p", mediaUrl("later.mp4"))}, false);
        QVERIFY(page.openVideo());
        QTRY_COMPARE_WITH_TIMEOUT(page.state()->error(), videoText(video_player_texts::kPlaybackFailed), 20000);
        // QFile::copy does not overwrite and fails if the target exists, which is why the file is
        // removed again at the end.
        QVERIFY(QFile::copy(videoFile("clip-720.mp4"), videoFile("later.mp4")));
        page.window->click(QStringLiteral("cvEmptyStateAction"));
        QVERIFY(page.waitReady());
        QVERIFY(page.state()->error().isEmpty());
        QCOMPARE(page.window->find(QStringLiteral("videoView"))->opacity(), 1.0);
        QVERIFY(QFile::remove(videoFile("later.mp4")));
    }

    void aStreamCutOffWhilePlayingShowsTheError()
    {
        const qint64 size = QFileInfo(videoFile("clip-720.mp4")).size();
        // Set before the page opens, so that its first request is already cut at half the file.
        // That half is enough for the page to become ready, and the failure then falls into
        // playback.
        m_fixture->service->control(QStringLiteral("cut-media"), {{"path", "video/clip-720.mp4"}, {"bytes", size / 2}});
        VideoWindow page(*m_fixture, QJsonArray{videoEntry("720p", mediaUrl("clip-720.mp4"))}, false);
        QVERIFY(page.openVideo());
        QVERIFY(page.waitReady());
        QTRY_COMPARE_WITH_TIMEOUT(page.state()->error(), videoText(video_player_texts::kPlaybackFailed), 30000);
        // An error during playback takes the ready state back, just as if the source had never
        // opened.
        QVERIFY(!page.state()->ready());
        QCOMPARE(page.window->find(QStringLiteral("videoView"), false)->opacity(), 0.0);
        QVERIFY(page.window->find(QStringLiteral("cvEmptyStateAction")));
        QVERIFY(noHandles());
    }

    void onlyTheLatestOpeningKeepsItsPlayer()
    {
        VideoWindow page(*m_fixture, threeQualities(), false);
        QVERIFY(page.openVideo());
        // The surface exists while its source still loads, before the page is ready; that gap is
        // where the next two openings have to fall.
        QTRY_VERIFY(page.state()->surface());
        // A pick and a retry while the first source still loads.
        QVERIFY(!page.state()->ready());
        page.state()->chooseQuality(2);
        page.state()->retry();
        QVERIFY(page.waitReady());
        // The retry opens the quality picked just before it, menu row 2, and does not return to
        // the first choice, 1080p.
        QCOMPARE(page.state()->currentQuality(), QStringLiteral("480p"));
        QCOMPARE(page.state()->player(), page.state()->surface());
        QTRY_COMPARE(MpvVideoPlayer::liveHandles(), 1);
        // A player of an overtaken opening could still turn up late, so the count is checked again
        // after settling.
        page.window->settle();
        QCOMPARE(MpvVideoPlayer::liveHandles(), 1);
        // The proportions tell which file won: only the 480p clip is 4:3, and 640 / 480 = 1.333
        // lies in the range, while the two 16:9 clips give 1.778.
        QVERIFY(page.state()->player()->aspectRatio() > 1.3 && page.state()->player()->aspectRatio() < 1.34);
    }

    void aPageClosedWhileItLoadsLeavesNoPlayer()
    {
        VideoWindow page(*m_fixture, threeQualities());
        QVERIFY(page.openVideo());
        QTRY_VERIFY(page.state()->surface());
        // Makes sure that the page really closes in the middle of loading; once ready, this would
        // be the ordinary way back.
        QVERIFY(!page.state()->ready());
        page.window->router()->pop();
        QTRY_VERIFY(!page.screen());
        QVERIFY(noHandles());
        // The music was paused on opening and stays so, although the video never began to play.
        QVERIFY(!page.musicPlaying());
    }

    void theControlsFitEachWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("narrow") << 480;
        QTest::newRow("medium") << 800;
        QTest::newRow("wide") << 1440;
    }
    void theControlsFitEachWidth()
    {
        QFETCH(int, width);
        VideoWindow page(*m_fixture, threeQualities(), false, QSize(width, 860));
        QVERIFY(page.openVideo());
        QVERIFY(page.waitReady());
        // Waits for the duration, so that the controls are measured with their final times.
        QTRY_VERIFY(page.state()->player()->duration() > 0);
        page.window->settle();
        const QRectF window(0, 0, width, 860);
        for (const char* name : {"videoBack", "videoTitle", "videoQualityButton", "videoPlayPause", "videoPosition",
                                 "videoSlider", "videoDuration"}) {
            QQuickItem* item = page.window->find(QString::fromLatin1(name));
            QVERIFY2(item, name);
            const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            // Each control must lie wholly inside the window, and the width check rules out one
            // squeezed to nothing, which would fit anywhere.
            QVERIFY2(window.contains(box) && box.width() > 0, name);
        }
        // Right to left at the top: back at the right edge, the quality menu at the left.
        QVERIFY(page.window->find(QStringLiteral("videoBack"))->mapToScene({}).x() > width / 2);
        QVERIFY(page.window->find(QStringLiteral("videoQualityButton"))->mapToScene({}).x() < width / 2);
        // Left to right at the bottom, whatever the interface's direction.
        QVERIFY(page.window->find(QStringLiteral("videoPlayPause"))->mapToScene({}).x() < width / 2);
        const QImage shot = page.window->window->view().grabWindow();
        // The picture is saved only when the variable names a folder; the test's outcome does not
        // otherwise depend on it.
        if (const QString folder = qEnvironmentVariable("LIRAFON_TEST_SHOTS"); !folder.isEmpty())
            QVERIFY(shot.save(QStringLiteral("%1/video-player-%2.png").arg(folder).arg(width)));
    }

    void theSliderWorksInMilliseconds_data()
    {
        QTest::addColumn<double>("duration");
        QTest::addColumn<double>("position");
        QTest::addColumn<double>("maximum");
        QTest::addColumn<double>("value");
        QTest::newRow("playing") << 4000.0 << 1500.0 << 4000.0 << 1500.0;
        // A zero duration gives a maximum of 1, so the slider's range does not collapse to nothing
        // before the length is known.
        QTest::newRow("zero duration") << 0.0 << 0.0 << 1.0 << 0.0;
        // The position is held between 0 and the duration: 4100 becomes 4000, and -20 in the next
        // row becomes 0.
        QTest::newRow("past the end") << 4000.0 << 4100.0 << 4000.0 << 4000.0;
        QTest::newRow("before the start") << 4000.0 << -20.0 << 4000.0 << 0.0;
        // The value is held to the duration and not to the substitute maximum: 300 with a duration
        // of 0 gives 0, not 1.
        QTest::newRow("zero duration, a position") << 0.0 << 300.0 << 1.0 << 0.0;
    }
    void theSliderWorksInMilliseconds()
    {
        QFETCH(double, duration);
        QFETCH(double, position);
        QFETCH(double, maximum);
        QFETCH(double, value);
        QCOMPARE(VideoPlayerState::sliderMaximum(duration), maximum);
        QCOMPARE(VideoPlayerState::sliderValue(position, duration), value);
    }

    void theSliderSeeksThePlayer()
    {
        VideoWindow page(*m_fixture, QJsonArray{videoEntry("720p", mediaUrl("clip-720.mp4"))}, false);
        QVERIFY(page.openVideo());
        QVERIFY(page.waitReady());
        QQuickItem* slider = page.window->find(QStringLiteral("videoSlider"));
        QVERIFY(slider);
        // Waits until the slider spans the clip in milliseconds; a press before that would be
        // measured against the substitute range.
        QTRY_VERIFY(slider->property("to").toDouble() > 3900);
        // Paused, so that the position after the press comes from the seek and does not run on.
        page.window->click(QStringLiteral("videoPlayPause"));
        QTRY_VERIFY(!page.state()->player()->playing());
        // A press three quarters along the bar seeks there.
        page.window->window->settle();
        const QPointF at = slider->mapToScene(QPointF(slider->width() * 0.75, slider->height() / 2));
        QTest::mouseClick(&page.window->window->view(), Qt::LeftButton, Qt::NoModifier, at.toPoint());
        // Three quarters of a clip of about 4000 ms is 3000; the 400 ms of tolerance leave room
        // for the handle's geometry and for where the seek lands.
        QTRY_VERIFY_WITH_TIMEOUT(qAbs(page.state()->player()->position() - 0.75 * page.state()->player()->duration()) < 400, 10000);
    }
};

LIRAFON_TEST_MAIN(TestVideoPlayerScreen)
#include "tst_video_player_screen.moc"
