// The handler's queue operations over the real player: how a list starts, what a start with
// nothing playable does, the growth from the service's suggestions, the restart or step back of
// "previous", and a long seeded run of edits after each of which the current entry is still
// current, the shuffle order is a permutation led by it and the published queue mirrors the queue.
#include "await.h"
#include "handler_fixture.h"

#include <algorithm>
#include <QSet>

using namespace lirafon;
using namespace lirafon::test;

namespace {

// Reduces a queue to its ids in order, so that one comparison covers length, order and identity.
// Titles and other details are not compared. The overload below does the same for the published
// items, which makes the two queues comparable.
QStringList ids(const QList<QueueEntry>& entries)
{
    QStringList result;
    for (const QueueEntry& entry : entries)
        result.append(entry.id());
    return result;
}

QStringList ids(const QList<MediaItem>& items)
{
    QStringList result;
    for (const MediaItem& item : items)
        result.append(item.id);
    return result;
}

} // namespace

class TestAudioHandlerQueue : public QObject {
    Q_OBJECT

private:
    // One fixture, and with it one fake service process, serves all cases. Its handler is replaced
    // before each of them.
    std::unique_ptr<HandlerFixture> m_fixture;
    // Entries over local files in the fixture's folder, so they can be played only while the
    // fixture lives. Starting them needs no track from the service.
    QList<QueueEntry> m_deviceTracks;

    // Looks the handler up at each call, because reset() puts a new one in its place. A reference
    // kept from one case to the next would dangle.
    OrvelAudioHandler& handler() { return *m_fixture->handler; }

    // Five tracks of the service, post ids 1 to 5.
    void serveFiveTracks()
    {
        // All five tracks share this one stream. Its length, 20 seconds, is also the duration that
        // the service reports for each of them.
        const QString stream = m_fixture->stream(QStringLiteral("long.wav"), sine(20, 330, 0.3, {8000, 1}));
        QList<QJsonObject> tracks;
        for (int post = 1; post <= 5; ++post)
            tracks.append(serviceTrack(post, 0, QStringLiteral("آهنگ %1").arg(post), {{"low", stream}}, 20));
        m_fixture->serveTracks(tracks);
    }

private slots:
    void initTestCase()
    {
        m_fixture = std::make_unique<HandlerFixture>();
        // Eight files, each with a tone of its own from 200 to 480 in steps of 40. Their paths
        // differ, and so do the ids of their entries.
        for (int i = 0; i < 8; ++i) {
            const QString path = m_fixture->localFile(QStringLiteral("device-%1.wav").arg(i), sine(30, 200 + 40 * i, 0.3, {8000, 1}));
            m_deviceTracks.append(QueueEntry::fromDevice(QStringLiteral("فایل %1").arg(i), {}, {}, path));
        }
    }

    // Qt Test calls this before each data row too, so each row has an empty queue, a new
    // preference file and no suggestions. What a case wants from the service must be served after
    // this point.
    void init() { m_fixture->reset(); }
    void cleanupTestCase() { m_fixture.reset(); }

    void aStartedTrackPlaysInItsList_data()
    {
        QTest::addColumn<QList<qint64>>("context");
        QTest::addColumn<qint64>("started");
        QTest::addColumn<QStringList>("queue");
        QTest::addColumn<int>("index");
        // Track 2 is found at position 1, so the list stays as given and playback starts there.
        QTest::newRow("in the list") << QList<qint64>{1, 2, 3} << qint64(2) << QStringList{"1:0", "2:0", "3:0"} << 1;
        // Track 4 is missing from the list, so it is put in front of it and the index is 0.
        QTest::newRow("not in the list") << QList<qint64>{1, 2} << qint64(4) << QStringList{"4:0", "1:0", "2:0"} << 0;
    }

    void aStartedTrackPlaysInItsList()
    {
        QFETCH(QList<qint64>, context);
        QFETCH(qint64, started);
        QFETCH(QStringList, queue);
        QFETCH(int, index);
        serveFiveTracks();
        QList<TrackLight> lights;
        for (const qint64 post : context)
            lights.append(lightTrack(post, 0));
        QVERIFY(await(handler().playTrack(started, 0, lights)));
        QCOMPARE(ids(handler().playQueue().entries()), queue);
        QCOMPARE(handler().playQueue().index(), index);
        // The published queue is checked apart from the handler's own, as the two are separate
        // values that must agree.
        QCOMPARE(ids(handler().queue().value()), queue);
        QCOMPARE(handler().mediaItem().value()->id, QStringLiteral("%1:0").arg(started));
    }

    void playQueueStartsAtTheFirstPlayableTrack()
    {
        serveFiveTracks();
        // The middle track has no source and is left out of the queue. The start index counts in
        // the list as given: 1 points at the missing track and falls to entry 0, while 2 points at
        // track 3, which is entry 1 of the two that remain.
        const QList<TrackLight> list{lightTrack(1, 0), lightTrack(2, 0, {}, false), lightTrack(3, 0)};
        QVERIFY(await(handler().playQueue(list, 1)));
        QCOMPARE(ids(handler().playQueue().entries()), (QStringList{"1:0", "3:0"}));
        QCOMPARE(handler().playQueue().index(), 0);
        QVERIFY(await(handler().playQueue(list, 2)));
        QCOMPARE(handler().playQueue().index(), 1);
        // Leaving out an unplayable track does not count as a failure as long as something starts.
        QCOMPARE(handler().failureCountStream().value(), 0);
    }

    void aStartWithNothingPlayableCountsAsAFailure()
    {
        serveFiveTracks();
        // A start that works comes first, so that there is a queue which the failed starts below
        // could damage.
        QVERIFY(await(handler().playTrack(1, 0, {lightTrack(1, 0), lightTrack(2, 0)})));
        QVERIFY(!await(handler().playQueue({lightTrack(3, 0, {}, false)}, 0)));
        QVERIFY(!await(handler().playDeviceTracks({}, 0)));
        QCOMPARE(handler().failureCountStream().value(), 2);
        // Neither failed start replaced the queue, although each raised the failure count by one.
        QCOMPARE(ids(handler().playQueue().entries()), (QStringList{"1:0", "2:0"}));
        // A service track that is not there: the start fails and counts once more.
        QVERIFY(!await(handler().playTrack(9, 0)));
        QCOMPARE(handler().failureCountStream().value(), 3);
    }

    void playNextOnAnEmptyQueuePlaysTheTrack()
    {
        serveFiveTracks();
        // With no current entry to be placed behind, the track is started at once.
        await(handler().playNext(lightTrack(4, 0, QStringLiteral("آهنگ ۴"))));
        QCOMPARE(ids(handler().playQueue().entries()), QStringList{"4:0"});
        QCOMPARE(handler().trackStream().value()->postId, 4);
    }

    void aShortQueueGrowsFromTheSuggestionsOnce()
    {
        serveFiveTracks();
        // Served before the start, since the start sets off the request. The first suggestion,
        // 2:0, is already queued and must be skipped; 8:1 shows that the track index is kept and
        // not taken as 0.
        m_fixture->serve(QStringLiteral("player_suggestions"),
                         QJsonArray{QJsonObject{{"post_id", 2}, {"track_index", 0}, {"title", "تکراری"}},
                                    QJsonObject{{"post_id", 7}, {"track_index", 0}, {"title", "پیشنهاد"}},
                                    QJsonObject{{"post_id", 8}, {"track_index", 1}, {"title", "پیشنهاد ۲"}}});
        QVERIFY(await(handler().playTrack(1, 0, {lightTrack(1, 0), lightTrack(2, 0)})));
        // The suggestions arrive after playTrack has returned, so the queue is polled until it has
        // grown.
        QTRY_COMPARE(ids(handler().playQueue().entries()), (QStringList{"1:0", "2:0", "7:0", "8:1"}));
        QCOMPARE(ids(handler().queue().value()), ids(handler().playQueue().entries()));
        // Asks the previous case's queue left on their way may reach the service meanwhile: count
        // this queue's.
        const QString thisQueue = QStringLiteral("after_post_id=2&per_page=20&exclude=1,2");
        const QJsonArray asked = m_fixture->requests(QStringLiteral("GET"), QStringLiteral("/player/queue/more"));
        QVERIFY(!asked.isEmpty());
        QCOMPARE(std::count_if(asked.begin(), asked.end(),
                               [&](const QJsonValue& request) { return request.toObject().value("query").toString() == thisQueue; }),
                 1);
    }

    // The next track starts while the suggestions are on their way: the queue is asked for once.
    void aTrackStartingWhileSuggestionsAreAskedForAsksNoMore()
    {
        serveFiveTracks();
        m_fixture->serve(QStringLiteral("player_suggestions"),
                         QJsonArray{QJsonObject{{"post_id", 7}, {"track_index", 0}, {"title", "پیشنهاد"}}});
        const QString more = QStringLiteral("/player/queue/more");
        // The answer is held back until the release below, which keeps the request open while the
        // next track starts.
        m_fixture->service->control(QStringLiteral("hold"), {{QStringLiteral("path"), more}, {QStringLiteral("times"), 2}});
        QVERIFY(await(handler().playTrack(1, 0, {lightTrack(1, 0), lightTrack(2, 0)})));
        // The request must have reached the service before the step, or the step would not fall
        // within the wait.
        QTRY_COMPARE(m_fixture->requests(QStringLiteral("GET"), more).size(), 1);
        await(handler().skipToNext());
        QTRY_COMPARE(handler().trackStream().value()->postId, 2);
        m_fixture->service->control(QStringLiteral("release"), {{QStringLiteral("path"), more}});
        QTRY_COMPARE(ids(handler().playQueue().entries()), (QStringList{"1:0", "2:0", "7:0"}));
        QCOMPARE(m_fixture->requests(QStringLiteral("GET"), more).size(), 1);
    }

    void previousRestartsAfterThreeSeconds_data()
    {
        // The limit itself still steps back: 3000 ms leads from entry 1 to entry 0, and only a
        // later position, here 3100 ms, restarts entry 1.
        QTest::addColumn<int>("positionMs");
        QTest::addColumn<int>("index");
        QTest::newRow("at 3.0 s: the previous track") << 3000 << 0;
        QTest::newRow("at 3.1 s: the same track again") << 3100 << 1;
    }

    void previousRestartsAfterThreeSeconds()
    {
        QFETCH(int, positionMs);
        QFETCH(int, index);
        QVERIFY(await(handler().playDeviceTracks(m_deviceTracks, 1)));
        // Paused, so that the position does not run past 3000 ms between the seek and the call.
        await(handler().pause());
        await(handler().seek(std::chrono::milliseconds(positionMs)));
        await(handler().skipToPrevious());
        QCOMPARE(handler().playQueue().index(), index);
        // In the restart row the index does not change, so only the position shows that anything
        // happened.
        QTRY_VERIFY(handler().currentPosition() < std::chrono::milliseconds(1000));

        // On the first entry "previous" restarts it.
        if (index == 0) {
            await(handler().pause());
            // At 1000 ms a step back would be due, but there is no earlier entry. The position
            // checked afterwards must be below 1000 ms, so doing nothing would not pass.
            await(handler().seek(std::chrono::milliseconds(1000)));
            await(handler().skipToPrevious());
            QCOMPARE(handler().playQueue().index(), 0);
            QTRY_VERIFY(handler().currentPosition() < std::chrono::milliseconds(1000));
        }
    }

    void editsKeepTheCurrentEntryAndThePublishedQueue()
    {
        QVERIFY(await(handler().playDeviceTracks(m_deviceTracks, 2)));
        // The fixed seed makes a failing step repeatable with the same standard library. Another
        // library may map the same numbers to other steps, as the standard leaves the
        // distribution's algorithm open.
        std::mt19937 random(1403);
        // Draws from 0 to bound - 1. A bound of 0 is treated as 1, because the distribution needs
        // a range that is not reversed.
        const auto below = [&random](int bound) { return std::uniform_int_distribution<int>(0, std::max(0, bound - 1))(random); };
        // The current entry is followed by id, since moves and removals shift its index. Only a
        // new start may change this value.
        QString current = handler().playQueue().current().id();
        for (int step = 0; step < 300; ++step) {
            const PlayQueue& queue = handler().playQueue();
            const int size = queue.size();
            QString operation;
            switch (below(7)) {
            case 0:
                operation = QStringLiteral("playNext");
                // Only six post ids, 100 to 105, are drawn, so over the run a track that is
                // already queued is likely to be asked for again.
                await(handler().playNext(lightTrack(100 + below(6), 0, QStringLiteral("x"))));
                break;
            case 1:
                operation = QStringLiteral("move");
                // The source runs from -1 to size and the target from 0 to size, so positions
                // outside the queue are tried too. With five entries, -1 and 5 are not valid
                // sources.
                handler().moveQueueItem(below(size + 1) - (below(4) == 0 ? 1 : 0), below(size + 1));
                break;
            case 2:
                operation = QStringLiteral("removeAt");
                // The index may be one past the end or that of the current entry. The checks below
                // require the current entry to survive both.
                handler().removeQueueItemAt(below(size + 1));
                break;
            case 3: {
                operation = QStringLiteral("removeItems");
                QList<int> indices;
                // Takes none to three indices, each from -1 to size, unsorted and possibly
                // repeated.
                for (int count = below(4); count > 0; --count)
                    indices.append(below(size + 2) - 1);
                handler().removeQueueItems(indices);
                break;
            }
            case 4:
                operation = QStringLiteral("shuffle");
                await(handler().setShuffleMode(below(2) ? ShuffleMode::all : ShuffleMode::none));
                break;
            case 5:
                operation = QStringLiteral("repeat");
                await(handler().setRepeatMode(RepeatMode(below(3))));
                break;
            case 6:
                // Removals shrink the queue, so a short one is replaced by the eight device
                // tracks. With four or more entries this step changes nothing and its name stays
                // empty.
                if (queue.entries().size() < 4) {
                    QVERIFY(await(handler().playDeviceTracks(m_deviceTracks, below(m_deviceTracks.size()))));
                    operation = QStringLiteral("playDeviceTracks");
                    current = handler().playQueue().current().id();
                }
                break;
            }
            // Lets pending events run before the checks, so that work queued by the edit is
            // included.
            QCoreApplication::processEvents();

            const QString where = QStringLiteral("step %1 (%2)").arg(step).arg(operation);
            const PlayQueue& after = handler().playQueue();
            QVERIFY2(after.hasCurrent(), qPrintable(where));
            QVERIFY2(after.current().id() == current, qPrintable(where));
            QVERIFY2(ids(handler().queue().value()) == ids(after.entries()), qPrintable(where));
            if (handler().playbackState().value().shuffleMode == ShuffleMode::all) {
                // A copy, because it is sorted below. The current entry must lead before sorting;
                // afterwards the order must equal 0 to size - 1, which rules out missing, repeated
                // and stale indices. For four entries, 2, 0, 3, 1 passes when entry 2 is current.
                QList<int> order = after.shuffleOrder();
                QVERIFY2(!order.isEmpty() && order.first() == after.index(), qPrintable(where));
                std::sort(order.begin(), order.end());
                QList<int> all(after.size());
                std::iota(all.begin(), all.end(), 0);
                QVERIFY2(order == all, qPrintable(where));
            } else {
                // With shuffle off no order may be left over from an earlier step.
                QVERIFY2(after.shuffleOrder().isEmpty(), qPrintable(where));
            }
        }
    }
};

LIRAFON_TEST_MAIN(TestAudioHandlerQueue)
#include "tst_audio_handler_queue.moc"
