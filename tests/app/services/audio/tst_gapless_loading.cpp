// Loading and moving on, over the real player and the fake service: a list of three short tracks
// steps on without a reload at each boundary and ends completed; repeat one loads the same track
// again; a quality change discards a slow prefetch and fetches the next again; a stream that
// cannot be fetched shows the previous track again with the error; a step that fails while the
// service is cut leaves the shown track's entry current and the player empty, and playback goes
// on from there; of two starts, the later one wins while the earlier one changes nothing; and a
// start whose handler goes while it loads ends.
#include "await.h"
#include "handler_fixture.h"

using namespace lirafon;
using namespace lirafon::test;

class TestGaplessLoading : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<HandlerFixture> m_fixture;

    OrvelAudioHandler& handler() { return *m_fixture->handler; }

    // Tracks 1 to `count` of the service, two seconds each, with lyrics of their own.
    void serveShortTracks(int count, const QString& firstStream = {})
    {
        QList<QJsonObject> tracks;
        for (int post = 1; post <= count; ++post) {
            const QString stream = post == 1 && !firstStream.isEmpty()
                                       ? firstStream
                                       : m_fixture->stream(QStringLiteral("short-%1.wav").arg(post), noise(2, post, 0.3, {22050, 1}));
            tracks.append(serviceTrack(post, 0, QStringLiteral("آهنگ %1").arg(post),
                                       {{"low", stream}, {"high", stream + QStringLiteral("?q=high")}}, 2,
                                       QStringLiteral("[00:00.50]متن %1").arg(post)));
        }
        m_fixture->serveTracks(tracks);
    }

    static QList<TrackLight> lights(int count)
    {
        QList<TrackLight> list;
        for (int post = 1; post <= count; ++post)
            list.append(lightTrack(post, 0, QStringLiteral("آهنگ %1").arg(post)));
        return list;
    }

    static QStringList idsOf(const QList<std::optional<MediaItem>>& items)
    {
        QStringList ids;
        for (const auto& item : items)
            ids.append(item ? item->id : QString());
        return ids;
    }

private slots:
    void initTestCase() { m_fixture = std::make_unique<HandlerFixture>(); }
    void init() { m_fixture->reset(); }
    void cleanupTestCase() { m_fixture.reset(); }

    void threeTracksStepOnOncePerBoundary()
    {
        serveShortTracks(3);
        Recorded items(handler().mediaItem());
        Recorded preparing(handler().preparingStream());
        QList<ProcessingState> processing;
        int mostSources = 0;
        connect(handler().playbackState().signal(), &SubjectSignal::added, this, [&] {
            processing.append(handler().playbackState().value().processingState);
            if (handler().existingPlayer())
                mostSources = std::max(mostSources, handler().existingPlayer()->sourceCount());
        });
        // The test's clock runs twenty times as fast as playback, so that each track has been
        // listened to long enough to be reported.
        connect(&handler().player(), &AudioPlayer::positionChanged, this,
                [this] { m_fixture->clock->advance(std::chrono::seconds(4)); });

        QVERIFY(await(handler().playTrack(1, 0, lights(3))));
        QTRY_VERIFY_WITH_TIMEOUT(processing.contains(ProcessingState::completed), 20000);

        QCOMPARE(idsOf(items.values), (QStringList{"1:0", "2:0", "3:0"}));
        QCOMPARE(preparing.values, (QList<bool>{true, false}));
        QVERIFY(mostSources <= 2);
        QCOMPARE(handler().playQueue().index(), 2);
        QCOMPARE(m_fixture->requests(QStringLiteral("GET"), QStringLiteral("/player/track/2/0")).size(), 1);
        QCOMPARE(m_fixture->requests(QStringLiteral("GET"), QStringLiteral("/player/track/3/0")).size(), 1);
        // Each finished track is reported with its own listening time: a report after the next
        // track's publishing would have found that time reset, and sent nothing.
        QTRY_COMPARE(m_fixture->requests(QStringLiteral("POST"), QStringLiteral("/player/scrobble")).size(), 3);
        QList<qint64> reported;
        for (const QJsonValue& report : m_fixture->requests(QStringLiteral("POST"), QStringLiteral("/player/scrobble"))) {
            const QJsonObject body = QJsonDocument::fromJson(report.toObject().value("body").toString().toUtf8()).object();
            reported.append(body.value("post_id").toInteger());
            QVERIFY(body.value("ms_played").toInteger() >= 20000);
        }
        std::sort(reported.begin(), reported.end());
        QCOMPARE(reported, (QList<qint64>{1, 2, 3}));
        // Completed, then stopped; the last track stays current.
        QVERIFY(processing.contains(ProcessingState::completed));
        QTRY_VERIFY(!handler().playbackState().value().playing);
    }

    void repeatOneLoadsTheSameTrackAgain()
    {
        serveShortTracks(2);
        await(handler().setRepeatMode(RepeatMode::one));
        Recorded items(handler().mediaItem());
        QVERIFY(await(handler().playTrack(1, 0, lights(2))));
        QTRY_COMPARE_WITH_TIMEOUT(items.values.size(), 2, 20000);
        QCOMPARE(idsOf(items.values), (QStringList{"1:0", "1:0"}));
        QCOMPARE(handler().existingPlayer()->sourceCount(), 1);
        QCOMPARE(m_fixture->requests(QStringLiteral("GET"), QStringLiteral("/player/track/2/0")).size(), 0);
        await(handler().pause());
    }

    void aQualityChangeDiscardsASlowPrefetch()
    {
        serveShortTracks(2, m_fixture->stream(QStringLiteral("long-1.wav"), noise(20, 9, 0.3, {22050, 1})));
        m_fixture->service->control(QStringLiteral("delay"), {{"path", "/player/track/2/0"}, {"ms", 1500}});
        int mostSources = 0;
        QVERIFY(await(handler().playTrack(1, 0, lights(2))));
        connect(handler().existingPlayer(), &AudioPlayer::positionChanged, this,
                [&] { mostSources = std::max(mostSources, handler().existingPlayer()->sourceCount()); });
        QTRY_COMPARE(m_fixture->requests(QStringLiteral("GET"), QStringLiteral("/player/track/2/0")).size(), 1);

        await(handler().setQuality(PlaybackQuality::low));
        // The prefetch that was under way belonged to the replaced source; the next track is
        // asked for again and loaded once.
        QTRY_COMPARE_WITH_TIMEOUT(m_fixture->requests(QStringLiteral("GET"), QStringLiteral("/player/track/2/0")).size(), 2, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(handler().existingPlayer()->sourceCount(), 2, 10000);
        QCOMPARE(handler().activeQualityStream().value(), std::optional(PlaybackQuality::low));
        QVERIFY(mostSources <= 2);
        await(handler().pause());
    }

    void aStreamThatCannotBeFetchedShowsThePreviousTrackAgain()
    {
        const QString stream = m_fixture->stream(QStringLiteral("long-2.wav"), noise(20, 10, 0.3, {22050, 1}));
        m_fixture->serveTracks({serviceTrack(1, 0, QStringLiteral("آهنگ 1"), {{"low", stream}}, 20, QStringLiteral("[00:00.50]متن 1")),
                                serviceTrack(2, 0, QStringLiteral("خراب"), {{"low", "/media/missing.wav"}})});
        QVERIFY(await(handler().playTrack(1, 0)));

        Recorded tracks(handler().trackStream());
        Recorded lyrics(handler().lyricStream());
        QVERIFY(!await(handler().playTrack(2, 0, {lightTrack(2, 0, QStringLiteral("خراب"))})));
        QCOMPARE(handler().errorStream().value(), std::optional(QStringLiteral("پخش این آهنگ ممکن نشد. دوباره تلاش کنید.")));
        // The new title showed at once, and the previous track came back.
        QCOMPARE(tracks.values.first()->title, QStringLiteral("خراب"));
        QCOMPARE(handler().trackStream().value()->postId, 1);
        QCOMPARE(lyrics.values.first(), QString());
        QCOMPARE(handler().lyricStream().value(), QStringLiteral("[00:00.50]متن 1"));
        QVERIFY(!handler().preparingStream().value());
        QCOMPARE(handler().failureCountStream().value(), 1);
    }

    void aFailedStepLeavesTheShownEntryCurrent_data()
    {
        QTest::addColumn<bool>("nextPrefetched");
        QTest::newRow("next, not prefetched") << false;
        QTest::newRow("a later entry, the next prefetched") << true;
    }

    void aFailedStepLeavesTheShownEntryCurrent()
    {
        QFETCH(bool, nextPrefetched);
        const QString stream = m_fixture->stream(QStringLiteral("long-3.wav"), noise(20, 11, 0.3, {22050, 1}));
        QList<QJsonObject> tracks;
        for (int post = 1; post <= 3; ++post)
            tracks.append(serviceTrack(post, 0, QStringLiteral("آهنگ %1").arg(post), {{"low", stream}}, 20));
        m_fixture->serveTracks(tracks);
        // The service is cut for the track the step goes to: its connection closes unanswered.
        const QString cut = nextPrefetched ? QStringLiteral("/player/track/3/0") : QStringLiteral("/player/track/2/0");
        if (!nextPrefetched)
            m_fixture->service->control(QStringLiteral("drop"), {{"path", cut}});
        QVERIFY(await(handler().playTrack(1, 0, lights(3))));
        if (nextPrefetched) {
            QTRY_COMPARE(handler().existingPlayer()->sourceCount(), 2);
            m_fixture->service->control(QStringLiteral("drop"), {{"path", cut}});
            await(handler().skipToQueueItem(2));
        } else {
            await(handler().skipToNext());
        }

        QVERIFY(!m_fixture->requests(QStringLiteral("GET"), cut).isEmpty());
        QCOMPARE(handler().trackStream().value()->postId, 1);
        QCOMPARE(handler().playQueue().index(), 0);
        QCOMPARE(handler().playbackState().value().queueIndex, std::optional(0));
        QCOMPARE(handler().existingPlayer()->sourceCount(), 0);
        QVERIFY(!handler().playbackState().value().playing);

        // The service is back: play starts the shown track again, and next is the entry after it.
        m_fixture->service->control(QStringLiteral("clear"), {{"path", cut}});
        await(handler().play());
        QCOMPARE(handler().mediaItem().value()->id, QStringLiteral("1:0"));
        QVERIFY(handler().playbackState().value().playing);
        await(handler().skipToNext());
        QTRY_COMPARE(handler().mediaItem().value()->id, QStringLiteral("2:0"));
        QCOMPARE(handler().playQueue().index(), 1);
        QCOMPARE(handler().playbackState().value().queueIndex, std::optional(1));
        await(handler().pause());
    }

    void aLaterStartWinsOverASlowOne()
    {
        serveShortTracks(2);
        m_fixture->service->control(QStringLiteral("delay"), {{"path", "/player/track/1/0"}, {"ms", 1500}});
        Recorded items(handler().mediaItem());
        auto first = handler().playTrack(1, 0, lights(2));
        QTRY_COMPARE(m_fixture->requests(QStringLiteral("GET"), QStringLiteral("/player/track/1/0")).size(), 1);
        QVERIFY(await(handler().playTrack(2, 0)));
        QVERIFY(!await(std::move(first)));

        QCOMPARE(handler().failureCountStream().value(), 0);
        QCOMPARE(idsOf(items.values), QStringList{"2:0"});
        QCOMPARE(handler().playQueue().entries().size(), 1);
        QCOMPARE(handler().playQueue().current().title, QStringLiteral("آهنگ 2"));
        QCOMPARE(handler().trackStream().value()->postId, 2);
        QVERIFY(!handler().preparingStream().value());
        await(handler().pause());
    }

    void aStartWhoseHandlerGoesWhileItLoadsEnds()
    {
        const QueueEntry entry = QueueEntry::fromDevice(QStringLiteral("رفتنی"), {}, {},
                                                        m_fixture->localFile(QStringLiteral("going.wav"), noise(2, 4, 0.3, {22050, 1})));
        auto started = std::make_shared<std::optional<bool>>();
        [](OrvelAudioHandler* handler, QList<QueueEntry> entries, std::shared_ptr<std::optional<bool>> started) -> QCoro::Task<> {
            *started = co_await handler->playDeviceTracks(std::move(entries), 0);
        }(&handler(), {entry}, started);
        // The player has the file and has not answered yet.
        QVERIFY(handler().preparingStream().value());
        QVERIFY(!started->has_value());
        m_fixture->handler.reset();
        QTRY_VERIFY(started->has_value());
        QVERIFY(!**started);
    }
};

LIRAFON_TEST_MAIN(TestGaplessLoading)
#include "tst_gapless_loading.moc"
