// Play reports, the resume position and the last track, over the real player and the fake
// service, with a clock the test moves: a report only from 20 s of listening, summed over pauses,
// never for files of this computer or offline copies, with its keys in order; the position kept
// only away from a track's start and end; and a handler made again by start-up showing the last
// track unloaded, with the stored quality and speed, and resuming it on play().
#include "await.h"
#include "client_harness.h"
#include "handler_fixture.h"

#include "app_services.h"
#include "core/config/user_preferences.h"
#include "core/storage/secure_store.h"

using namespace lirafon;
using namespace lirafon::test;
using std::chrono::milliseconds;
using std::chrono::seconds;

// One HandlerFixture and one long stream serve the whole class, because both are slow to set up;
// init() resets the fixture between tests. Tests drive the handler as the app would, move the test
// clock by hand for listening time, and then read the outcome from the fake service's request log
// or from the preference store. Player positions come from the real player, which the test clock
// does not move.
class TestPlayMemory : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<HandlerFixture> m_fixture;
    QString m_longStream;

    // Looks the handler up on each call, so it follows whichever handler the fixture holds after a
    // reset. It dereferences m_fixture, so it works only between initTestCase() and
    // cleanupTestCase().
    OrvelAudioHandler& handler() { return *m_fixture->handler; }

    // Track 1: 200 s.
    void serveLongTrack()
    {
        // Both qualities lead to the same stream, so the quality chosen has no effect on these
        // tests. The length of 200 matches the stream made in initTestCase(), and the near-the-end
        // case of 185 s is measured against it.
        m_fixture->serveTracks({serviceTrack(1, 0, QStringLiteral("بلند"), {{"low", m_longStream}, {"high", m_longStream}}, 200)});
    }

    QStringList reports()
    {
        QStringList bodies;
        // The bodies stay raw text so that the comparisons also see the order of the keys; a
        // parsed QJsonObject would sort them.
        for (const QJsonValue& request : m_fixture->requests(QStringLiteral("POST"), QStringLiteral("/player/scrobble")))
            bodies.append(request.toObject().value("body").toString());
        return bodies;
    }

    // Listens for `listened` of the test's clock, then pauses.
    void listen(milliseconds listened)
    {
        // Playing begins asynchronously, so this waits in real time, up to 10 s, before the clock
        // moves. Time advanced before the handler is playing would not count as listening.
        QVERIFY(QTest::qWaitFor([&] { return handler().playbackState().value().playing; }, 10000));
        m_fixture->clock->advance(listened);
        await(handler().pause());
    }

    std::optional<QString> storedResumeKey()
    {
        // An absent key comes back as nullopt, which is how the tests tell a forgotten position
        // from one that was replaced.
        return m_fixture->preferences->getString(QString::fromLatin1(preference_keys::kResumeTrack));
    }

private slots:
    void initTestCase()
    {
        m_fixture = std::make_unique<HandlerFixture>();
        m_longStream = m_fixture->stream(QStringLiteral("long.wav"), sine(200, 220, 0.3, {8000, 1}));
    }

    // This is the fixture's own reset(), which keeps the fixture alive; the call in
    // cleanupTestCase() is the unique_ptr's and destroys it.
    void init() { m_fixture->reset(); }
    void cleanupTestCase() { m_fixture.reset(); }

    void aReportNeedsTwentySecondsOfListening()
    {
        serveLongTrack();
        QVERIFY(await(handler().playTrack(1, 0)));
        // 100 ms short of the limit, so this pause must send nothing.
        listen(milliseconds(19'900));
        // Listening goes on: the report comes at the next pause, once, with the whole time.
        await(handler().play());
        // 19,900 + 100 = 20,000 ms, so the limit itself is already enough.
        listen(milliseconds(100));
        await(handler().play());
        // Already reported for this start, so these 5 s must neither send a second report nor
        // alter the 20000 in the first.
        listen(milliseconds(5000));
        QTRY_COMPARE(reports().size(), 1);
        QCOMPARE(reports().first(), QString::fromUtf8("{\"post_id\":1,\"track_index\":0,\"ms_played\":20000,\"history\":true}"));
    }

    void listeningIsSummedOverPauses()
    {
        serveLongTrack();
        QVERIFY(await(handler().playTrack(1, 0)));
        listen(seconds(15));
        await(handler().play());
        // Neither stretch reaches 20 s alone. Only the sum, 15 + 10 = 25 s, does, so the single
        // report carries 25000.
        listen(seconds(10));
        QTRY_COMPARE(reports().size(), 1);
        QCOMPARE(reports().first(), QString::fromUtf8("{\"post_id\":1,\"track_index\":0,\"ms_played\":25000,\"history\":true}"));
    }

    void aReportTellsWhetherHistoryIsKept()
    {
        serveLongTrack();
        handler().trackHistory = false;
        QVERIFY(await(handler().playTrack(1, 0)));
        listen(seconds(21));
        // Turning history off changes the field in the report but does not hold the report back.
        QTRY_COMPARE(reports(), QStringList{QString::fromUtf8("{\"post_id\":1,\"track_index\":0,\"ms_played\":21000,\"history\":false}")});
    }

    void filesOfThisComputerAndOfflineCopiesAreNotReported()
    {
        serveLongTrack();
        const QString file = m_fixture->localFile(QStringLiteral("device.wav"), sine(30, 250, 0.3, {8000, 1}));
        QVERIFY(await(handler().playDeviceTracks({QueueEntry::fromDevice(QStringLiteral("فایل"), {}, {}, file)}, 0)));
        // 25 s is past the limit, so only the track's origin can keep the report from being sent.
        listen(seconds(25));

        m_fixture->serveTracks({serviceTrack(2, 0, QStringLiteral("آفلاین"), {{"low", m_longStream}}, 200)});
        // With the service's route failing, playTrack(2, 0) can succeed only through the
        // downloaded copy registered below.
        failRoute(*m_fixture->service, QStringLiteral("/player/track/2/0"), 500);
        m_fixture->download(2, 0, {file, QStringLiteral("آفلاین"), {}, {}, QStringLiteral("low")});
        QVERIFY(await(handler().playTrack(2, 0)));
        listen(seconds(25));

        // A track of the service afterwards is reported; it alone.
        serveLongTrack();
        QVERIFY(await(handler().playTrack(1, 0)));
        listen(seconds(21));
        // That nothing was sent cannot be waited for, so a reportable track is played last. When
        // its report is the single one in the log, the two earlier tracks had sent none ahead of
        // it.
        QTRY_COMPARE(reports().size(), 1);
        QVERIFY(reports().first().startsWith(QString::fromUtf8("{\"post_id\":1,")));
    }

    // The rows fix the outcome at 14, 40 and 185 s, not the exact limits; 185 s leaves 15 s of the
    // 200.
    void thePositionIsKeptAwayFromTheStartAndTheEnd_data()
    {
        QTest::addColumn<int>("second");
        QTest::addColumn<bool>("kept");
        QTest::newRow("14 s: too near the start") << 14 << false;
        QTest::newRow("40 s") << 40 << true;
        QTest::newRow("185 s of 200: too near the end") << 185 << false;
    }

    void thePositionIsKeptAwayFromTheStartAndTheEnd()
    {
        QFETCH(int, second);
        QFETCH(bool, kept);
        serveLongTrack();
        // A position kept before is replaced or forgotten.
        m_fixture->handler->memory->save(QStringLiteral("1:0"), 99'000);
        QVERIFY(await(handler().playTrack(1, 0)));
        // Reaching 99 s shows that the saved position was applied and the resume seek is over, so
        // it cannot overwrite the seek made below. Dividing by 1000 compares whole seconds.
        QTRY_COMPARE(handler().currentPosition().count() / 1000, 99);
        // Paused before the seek so that the new position stands still; after the second pause the
        // store must reflect it exactly.
        await(handler().pause());
        await(handler().seek(seconds(second)));
        await(handler().pause());
        if (!kept) {
            // The key was set by save() above, so nullopt means it was removed, not that it was
            // never written.
            QCOMPARE(storedResumeKey(), std::nullopt);
            return;
        }
        QCOMPARE(storedResumeKey(), std::optional(QStringLiteral("1:0")));
        QCOMPARE(handler().memory->positionFor(QStringLiteral("1:0")), second * 1000);
    }

    void aSavedPositionIsAppliedOncePerRun()
    {
        serveLongTrack();
        m_fixture->handler->memory->save(QStringLiteral("1:0"), 40'000);
        QVERIFY(await(handler().playTrack(1, 0)));
        QTRY_VERIFY(handler().currentPosition() >= seconds(40));
        await(handler().pause());
        // 60 s is a position worth keeping, so the start near zero below comes from the
        // once-per-run rule and not from a lack of anything to resume.
        await(handler().seek(seconds(60)));
        await(handler().pause());
        QVERIFY(await(handler().playTrack(1, 0)));
        QVERIFY(handler().currentPosition() < seconds(1));

        // With resuming off nothing starts at a saved position.
        m_fixture->reset();
        serveLongTrack();
        // The same saved position as in the first half, on a reset fixture, so that resumePlayback
        // is what makes the difference.
        handler().memory->save(QStringLiteral("1:0"), 40'000);
        handler().resumePlayback = false;
        QVERIFY(await(handler().playTrack(1, 0)));
        QVERIFY(handler().currentPosition() < seconds(1));
    }

    // An empty "shown" means that no track may appear, whatever the reason the stored text is
    // unusable.
    void theLastTrackIsShownUnloaded_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a track")
            << QString::fromUtf8("{\"post_id\":1,\"track_index\":0,\"title\":\"آخرین\",\"singer\":\"س\",\"cover\":\"https://c/x.jpg\",\"local_path\":null,\"duration\":200}")
            << QStringLiteral("آخرین");
        QTest::newRow("without a title") << QString::fromUtf8("{\"post_id\":1,\"track_index\":0,\"title\":\"\"}") << QString();
        QTest::newRow("not an object") << QStringLiteral("[1, 2]") << QString();
        QTest::newRow("not JSON") << QStringLiteral("آخرین") << QString();
        QTest::newRow("empty") << QString() << QString();
    }

    void theLastTrackIsShownUnloaded()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        m_fixture->preferences->setString(QString::fromLatin1(preference_keys::kLastTrack), stored);
        await(handler().restoreLastTrack());
        QCOMPARE(handler().trackStream().value() ? handler().trackStream().value()->title : QString(), shown);
        // Restoring only publishes the track for display: no player is made and the queue stays
        // empty until something is played.
        QVERIFY(!handler().existingPlayer());
        QVERIFY(handler().playQueue().isEmpty());
        if (!shown.isEmpty()) {
            QCOMPARE(handler().trackStream().value()->cover, QStringLiteral("https://c/x.jpg"));
            QCOMPARE(handler().trackStream().value()->duration, 200);
        }
    }

    void startUpShowsTheLastTrackAndResumesItOnPlay()
    {
        serveLongTrack();
        // A folder of its own for each run, so the two starts below share their files with each
        // other and with nothing else.
        const QString folder = isolatedRoot() + QStringLiteral("/start-up-") + QUuid::createUuid().toString(QUuid::Id128);
        auto preferences = std::make_shared<PreferenceStore>(folder + QStringLiteral("/preferences.json"));
        preferences->setString(QString::fromLatin1(preference_keys::kPlaybackQuality), QStringLiteral("low"));
        preferences->setDouble(QString::fromLatin1(preference_keys::kPlaybackSpeed), 1.5);
        preferences->setInt(QString::fromLatin1(preference_keys::kCrossfadeSeconds), 3);
        // Stands for one launch of the app. Each call opens a new PreferenceStore on the same
        // file, so the second launch knows only what was written to disk before it.
        const auto start = [&] {
            AudioHandlerOptions options;
            // mpv's null audio output lets the test run without a sound device.
            options.playerFactory = [] { return MpvAudioPlayer::create({{"ao", "null"}}); };
            options.clock = m_fixture->clock;
            return await(startServices(std::make_shared<PreferenceStore>(preferences->filePath()),
                                       std::make_shared<SecureStore>(SecureStore::serviceNameFor(folder)), std::move(options)));
        };

        AppServices first = start();
        QCOMPARE(first.audioHandler->qualitySettings().preferred, std::optional(PlaybackQuality::low));
        QVERIFY(await(first.audioHandler->playTrack(1, 0)));
        QCOMPARE(first.audioHandler->existingPlayer()->speed(), 1.5);
        await(first.audioHandler->pause());
        // 40 s lies away from both ends of the 200 s track, so the pause after it leaves a
        // position that the second start can resume.
        await(first.audioHandler->seek(seconds(40)));
        await(first.audioHandler->pause());
        // The first handler has to be gone before the second start, as after a real exit;
        // otherwise two would work on one preference file.
        first.audioHandler.reset();

        AppServices second = start();
        OrvelAudioHandler& restarted = *second.audioHandler;
        QCOMPARE(restarted.qualitySettings().preferred, std::optional(PlaybackQuality::low));
        // No player exists yet, as checked below, so this speed can only come from the stored
        // preference.
        QCOMPARE(restarted.speed(), 1.5);
        QCOMPARE(restarted.crossfadeSeconds(), 3);
        // The last track may appear after startServices() has finished, hence the wait.
        QTRY_VERIFY(restarted.trackStream().value().has_value());
        QCOMPARE(restarted.trackStream().value()->title, QStringLiteral("بلند"));
        QCOMPARE(restarted.trackStream().value()->duration, 200);
        QVERIFY(!restarted.existingPlayer());
        // trackStream() has a value while mediaItem() has none: the track is shown but not loaded.
        QVERIFY(!restarted.mediaItem().value());

        // With nothing loaded, play() has to load the shown track itself, with the stored quality
        // and speed.
        await(restarted.play());
        QCOMPARE(restarted.mediaItem().value()->id, QStringLiteral("1:0"));
        QCOMPARE(restarted.activeQualityStream().value(), std::optional(PlaybackQuality::low));
        QCOMPARE(restarted.existingPlayer()->speed(), 1.5);
        QTRY_VERIFY(restarted.currentPosition() >= seconds(40));
        // The real player runs on while the checks are made, so 2 s of room is left above the
        // saved 40 s.
        QVERIFY(restarted.currentPosition() < seconds(42));
    }
};

LIRAFON_TEST_MAIN(TestPlayMemory)
#include "tst_play_memory.moc"
