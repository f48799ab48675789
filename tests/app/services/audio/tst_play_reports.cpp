// Play reports and playback memory on their own, with a clock and a player reading the test sets,
// the fake service and a preference file of their own: a report only from 20 s of listening,
// summed over pauses, once per start, never for a track that was not resolved through the
// service nor after the track was cleared, with the listener's history choice; the position kept only away from a track's start
// and end, every 5 s while playing; a remembered position offered once per run; and the last
// track read back as it was written.
#include "api_session.h"
#include "manual_clock.h"

#include "core/network/api_client.h"
#include "core/storage/preference_store.h"
#include "data/models/track.h"
#include "data/repositories/player_repository.h"
#include "services/audio/play_reports.h"

#include <QJsonArray>
#include <QUuid>
#include <QtTest>

using namespace lirafon;
using namespace lirafon::test;
using std::chrono::milliseconds;
using std::chrono::seconds;

// PlayReports runs here without a handler or a real player: the test plays both parts. It sets
// m_player, which PlayReports reads through a callback, calls the notifications a handler would
// send, and advances m_clock to let time pass. setPlaying() changes the reading and notifies;
// writing m_player.playing directly changes the reading alone, and some tests depend on that
// difference. The service and the repository last for the whole class, the rest is made again for
// each test.
class TestPlayReports : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<FakeServiceProcess> m_service;
    std::shared_ptr<PlayerRepository> m_repository;
    std::shared_ptr<ManualClock> m_clock;
    // Tests change these settings after m_reports is built and expect it to notice. Settings and
    // reading are declared before m_reports, so they are destroyed after it.
    AudioHandlerSettings m_settings;
    PlayerReading m_player;
    std::unique_ptr<PlayReports> m_reports;

    static Track serviceTrack(qint64 postId)
    {
        Track track;
        track.postId = postId;
        // A fixed track index makes the resume key of post 1 "1:2", the key used throughout these
        // tests.
        track.trackIndex = 2;
        track.title = QStringLiteral("آهنگ");
        return track;
    }

    QStringList reports()
    {
        QStringList bodies;
        for (const QJsonValue& request : m_service->requests()) {
            if (request[QStringLiteral("path")].toString() == u"/player/scrobble")
                bodies.append(request[QStringLiteral("body")].toString());
        }
        return bodies;
    }

    // Plays for that long, then pauses.
    void listen(milliseconds time)
    {
        setPlaying(true);
        m_clock->advance(time);
        setPlaying(false);
    }

    void setPlaying(bool playing)
    {
        // The reading changes before the notification, so that PlayReports finds the new state if
        // it asks for it while handling the call.
        m_player.playing = playing;
        m_reports->playingChanged(playing);
    }

    std::optional<QString> storedResumeKey() const
    {
        // Goes by the position, not by the stored key: positionFor() gives 0 when nothing is kept,
        // so 0 is read here as no key.
        return m_settings.memory->positionFor(QStringLiteral("1:2")) > 0 ? std::optional(QStringLiteral("1:2")) : std::nullopt;
    }

private slots:
    void initTestCase()
    {
        m_service = startServiceForClients();
        m_repository = std::make_shared<PlayerRepository>(ApiClient::create(freshTokenStorage()));
    }

    void init()
    {
        // The service process is shared, so its request log has to be emptied or reports() would
        // count those of earlier tests.
        m_service->reset();
        m_clock = std::make_shared<ManualClock>();
        m_settings = AudioHandlerSettings();
        // A new file name for each test keeps saved positions and last tracks from reaching the
        // next one.
        m_settings.memory = std::make_shared<PlaybackMemory>(std::make_shared<PreferenceStore>(
            isolatedRoot() + QStringLiteral("/reports-%1.json").arg(QUuid::createUuid().toString(QUuid::Id128))));
        m_player = PlayerReading();
        // The callback reads m_player at the moment it is called, so tests can alter the reading
        // at any time without passing it on.
        m_reports = std::make_unique<PlayReports>(m_clock, m_repository, m_settings, [this] { return m_player; });
    }

    void aReportIsDueOnceAfterTwentySeconds_data()
    {
        QTest::addColumn<int>("listenedMs");
        QTest::addColumn<bool>("reportable");
        QTest::addColumn<bool>("history");
        // An empty report means that none may be sent.
        QTest::addColumn<QString>("report");
        QTest::newRow("19.9 s") << 19'900 << true << true << QString();
        QTest::newRow("20 s") << 20'000 << true << true
                              << "{\"post_id\":1,\"track_index\":2,\"ms_played\":20000,\"history\":true}";
        QTest::newRow("history off") << 21'000 << true << false
                                     << "{\"post_id\":1,\"track_index\":2,\"ms_played\":21000,\"history\":false}";
        // 60 s is three times the limit, so only the missing resolution through the service holds
        // the report back.
        QTest::newRow("not through the service") << 60'000 << false << true << QString();
    }

    void aReportIsDueOnceAfterTwentySeconds()
    {
        QFETCH(int, listenedMs);
        QFETCH(bool, reportable);
        QFETCH(bool, history);
        QFETCH(QString, report);
        // Set after PlayReports was built; the "history off" row passes only if the choice is read
        // later than that.
        m_settings.trackHistory = history;
        m_reports->trackStarted(serviceTrack(1), reportable);
        listen(milliseconds(listenedMs));
        m_reports->report();
        if (!report.isEmpty()) {
            // Listening on and reporting again sends nothing more for this start.
            listen(seconds(30));
            m_reports->report();
        }
        // A report of a later start proves the service has had every request before it.
        m_reports->trackStarted(serviceTrack(9), true);
        listen(seconds(20));
        m_reports->report();
        QTRY_VERIFY(!reports().isEmpty() && reports().last().startsWith(QStringLiteral("{\"post_id\":9,")));
        // The last body is the marker for post 9; what stands before it must be exactly the
        // expected report, or nothing. For the "20 s" row the log is post 1, post 9, and mid(0, 1)
        // leaves post 1.
        QCOMPARE(reports().mid(0, reports().size() - 1), report.isEmpty() ? QStringList() : QStringList{report});
    }

    void aClearedTrackIsNeitherReportedNorRemembered()
    {
        m_reports->trackStarted(serviceTrack(1), true);
        // 30 s would be enough for a report, but none has been asked for yet when the track is
        // cleared.
        listen(seconds(30));
        m_reports->trackCleared();
        // 40 s would be kept for a track still present, so an empty store can only come from the
        // clearing.
        m_player.position = seconds(40);
        m_reports->report();
        m_player.playing = true;
        // 5 s is the saving interval: a save still scheduled for the cleared track would happen
        // here.
        m_clock->advance(seconds(5));
        QCOMPARE(storedResumeKey(), std::nullopt);

        // A report to a later start proves the service has had every request before it.
        m_reports->trackStarted(serviceTrack(9), true);
        // m_player.playing is still true from above, so the new track counts from its start
        // without listen().
        m_clock->advance(seconds(20));
        m_reports->report();
        QTRY_COMPARE(reports().size(), 1);
        QVERIFY(reports().first().startsWith(QStringLiteral("{\"post_id\":9,")));
    }

    void listeningIsSummedOverPausesAndStartsAgainWithATrack()
    {
        m_reports->trackStarted(serviceTrack(1), true);
        listen(seconds(15));
        // 15 + 10 = 25 s; no report was asked for in between, so the one below carries the whole
        // sum.
        listen(seconds(10));
        // Time without playing does not count.
        m_clock->advance(seconds(100));
        m_reports->report();
        QTRY_COMPARE(reports().size(), 1);
        QVERIFY(reports().first().contains(QStringLiteral("\"ms_played\":25000")));

        // A track started while the player plays counts from its start.
        m_player.playing = true;
        // No playingChanged() comes with this start, so trackStarted() has to see from the reading
        // that the player is already playing. The count begins anew at 0: the report says 20000,
        // without the 25 s of the track before.
        m_reports->trackStarted(serviceTrack(3), true);
        m_clock->advance(seconds(20));
        m_reports->report();
        QTRY_COMPARE(reports().size(), 2);
        QVERIFY(reports().last().startsWith(QStringLiteral("{\"post_id\":3,\"track_index\":2,\"ms_played\":20000")));
    }

    void thePositionIsKeptAwayFromTheStartAndTheEnd_data()
    {
        QTest::addColumn<int>("second");
        QTest::addColumn<int>("duration");
        QTest::addColumn<bool>("kept");
        QTest::newRow("14 s: too near the start") << 14 << 200 << false;
        QTest::newRow("40 s of 200") << 40 << 200 << true;
        QTest::newRow("185 s of 200: too near the end") << 185 << 200 << false;
        // -1 stands for an unknown length and becomes nullopt below. Without a length there is no
        // end to be near, so 185 s is kept.
        QTest::newRow("185 s of a length not known yet") << 185 << -1 << true;
    }

    void thePositionIsKeptAwayFromTheStartAndTheEnd()
    {
        QFETCH(int, second);
        QFETCH(int, duration);
        QFETCH(bool, kept);
        // A position kept before is replaced or forgotten.
        m_settings.memory->save(QStringLiteral("1:2"), 99'000);
        m_reports->trackStarted(serviceTrack(1), true);
        m_player.position = seconds(second);
        m_player.duration = duration > 0 ? std::optional<milliseconds>(seconds(duration)) : std::nullopt;
        // No listening time has passed, so the position is kept or forgotten on report() whether
        // or not a play report is due.
        m_reports->report();
        QCOMPARE(m_settings.memory->positionFor(QStringLiteral("1:2")), kept ? second * 1000 : 0);
    }

    void thePositionIsSavedEveryFiveSecondsWhilePlaying()
    {
        m_reports->trackStarted(serviceTrack(1), true);
        m_player.position = seconds(30);
        // A full interval passes, but the reading says not playing.
        m_clock->advance(seconds(5));
        // Paused: nothing saved.
        QCOMPARE(storedResumeKey(), std::nullopt);
        m_player.playing = true;
        m_clock->advance(seconds(5));
        QCOMPARE(m_settings.memory->positionFor(QStringLiteral("1:2")), 30'000);
        m_player.position = seconds(34);
        // The position is now 34 s, but only 4 s have passed since the last save, so 30,000 stays
        // until the fifth second.
        m_clock->advance(seconds(4));
        QCOMPARE(m_settings.memory->positionFor(QStringLiteral("1:2")), 30'000);
        m_clock->advance(seconds(1));
        QCOMPARE(m_settings.memory->positionFor(QStringLiteral("1:2")), 34'000);

        // Files of this computer have no resume key.
        Track file = serviceTrack(0);
        // Post id 0 marks a track that is not of the service. Its 60 s must neither be saved nor
        // disturb the 34,000 kept for "1:2".
        m_reports->trackStarted(file, false);
        m_player.position = seconds(60);
        m_clock->advance(seconds(5));
        QCOMPARE(m_settings.memory->positionFor(QStringLiteral("1:2")), 34'000);
        m_reports->forgetPosition();
        QCOMPARE(storedResumeKey(), std::nullopt);
    }

    void aRememberedPositionIsOfferedOncePerRun_data()
    {
        QTest::addColumn<bool>("resume");
        QTest::newRow("resuming") << true;
        QTest::newRow("resuming off") << false;
    }

    void aRememberedPositionIsOfferedOncePerRun()
    {
        QFETCH(bool, resume);
        m_settings.resumePlayback = resume;
        m_settings.memory->save(QStringLiteral("1:2"), 40'000);
        QueueEntry other = QueueEntry::bare(5, 0);
        QueueEntry remembered = QueueEntry::bare(1, 2);
        // Asking for other entries must not use up the offer for the remembered one, so they are
        // asked first.
        QCOMPARE(m_reports->resumePositionFor(other), std::nullopt);
        QCOMPARE(m_reports->resumePositionFor(QueueEntry::fromDevice({}, {}, {}, QStringLiteral("/music/a.wav"))), std::nullopt);
        QCOMPARE(m_reports->resumePositionFor(remembered), resume ? std::optional(milliseconds(40'000)) : std::nullopt);
        // The first request spent the offer, although the position itself was not removed by the
        // test. With resuming off both requests give nothing.
        QCOMPARE(m_reports->resumePositionFor(remembered), std::nullopt);
    }

    void theLastTrackIsReadBackAsWritten_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("localPath");
        QTest::newRow("a track of the service") << QStringLiteral("آخرین") << QString();
        QTest::newRow("a file of this computer") << QStringLiteral("فایل") << QStringLiteral("/music/a.flac");
        QTest::newRow("without a title") << QString() << QString();
    }

    void theLastTrackIsReadBackAsWritten()
    {
        QFETCH(QString, title);
        QFETCH(QString, localPath);
        // Files have ids 0 and 0 and are told apart by localPath, which is filled in just below;
        // tracks of the service leave it empty.
        QueueEntry entry{localPath.isEmpty() ? 1520 : 0, localPath.isEmpty() ? 3 : 0, title, QStringLiteral("خواننده"),
                         QStringLiteral("https://c/x.jpg"), std::nullopt, std::nullopt};
        if (!localPath.isEmpty())
            entry.localPath = localPath;
        m_reports->rememberLastTrack({entry, 200});

        const std::optional<PlayReports::LastTrack> last = m_reports->lastTrack();
        // A track without a title has nothing to show, so it is not given back even though it was
        // passed to rememberLastTrack().
        if (title.isEmpty()) {
            QVERIFY(!last);
            return;
        }
        QVERIFY(last);
        // For a file the id is built from its path, so this also checks that the path survived the
        // round trip.
        QCOMPARE(last->entry.id(), entry.id());
        QCOMPARE(last->entry.title, title);
        QCOMPARE(last->entry.singer, entry.singer);
        QCOMPARE(last->entry.cover, entry.cover);
        QCOMPARE(last->entry.localPath, entry.localPath);
        QCOMPARE(last->durationSeconds, 200);
    }

    void withoutMemoryNothingIsRemembered()
    {
        // Memory is optional, and a null pointer stands for none. Each call below has to do
        // without it and simply yield nothing.
        m_settings.memory.reset();
        m_reports->trackStarted(serviceTrack(1), true);
        // Playing at 40 s of 200 with a full interval to follow: with memory present, this is a
        // state in which the position would be saved.
        m_player = {true, AudioPlayer::Processing::ready, seconds(40), seconds(40), seconds(200)};
        m_clock->advance(seconds(5));
        m_reports->rememberLastTrack({QueueEntry::bare(1, 2), 200});
        m_reports->report();
        QVERIFY(!m_reports->lastTrack());
        QCOMPARE(m_reports->resumePositionFor(QueueEntry::bare(1, 2)), std::nullopt);
    }
};

LIRAFON_TEST_MAIN(TestPlayReports)
#include "tst_play_reports.moc"
