// The volume the player gets: the fade in and out at a track's ends, the user's level within its
// range, ducking for as long as an interruption lasts (a pause when ducking is off), the
// controls of the published state, and the level as heard: half the volume, half the amplitude
// of the player's PCM output.
#include "await.h"
#include "handler_fixture.h"

#include "services/audio/volume.h"

using namespace lirafon;
using namespace lirafon::test;
using std::chrono::milliseconds;
using std::chrono::seconds;

// Checks the volume at three points: the bare fade function, the level the handler computes and
// sets on its player, and the samples that come out. The two sound files are made once, while the
// fixture is reset before each test and data row; tests leave settings changed and count on that
// reset. A test that reads the player's volume first waits for a track to start. The declaration
// here lets an optional duration be a data column.
Q_DECLARE_METATYPE(std::optional<std::chrono::milliseconds>)

class TestVolume : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<HandlerFixture> m_fixture;
    QueueEntry m_quiet;
    QueueEntry m_loud;

    // Looks the handler up in the fixture on each call, so no test holds a reference across a
    // reset.
    OrvelAudioHandler& handler() { return *m_fixture->handler; }

    // The checks that follow do not wait, so they need the handler to act on the signal before
    // emit returns.
    void interrupt(bool begins, Interruption::Kind kind) { emit m_fixture->interruptions->interrupted({begins, kind}); }

private slots:
    void initTestCase()
    {
        m_fixture = std::make_unique<HandlerFixture>();
        // Sixty seconds long, so the track is still playing while a test makes its checks.
        m_quiet = QueueEntry::fromDevice(QStringLiteral("آرام"), {}, {},
                                         m_fixture->localFile(QStringLiteral("quiet.wav"), sine(60, 200, 0.3, {8000, 1})));
        m_loud = QueueEntry::fromDevice(QStringLiteral("بلند"), {}, {},
                                        m_fixture->localFile(QStringLiteral("loud.wav"), sine(1, 440, 0.8, {44100, 2})));
    }

    void init() { m_fixture->reset(); }
    // This destroys the fixture through its unique_ptr; init() calls the fixture's own reset() and
    // keeps the object.
    void cleanupTestCase() { m_fixture.reset(); }

    void fades_data()
    {
        QTest::addColumn<int>("fadeSeconds");
        QTest::addColumn<int>("positionMs");
        QTest::addColumn<std::optional<milliseconds>>("duration");
        QTest::addColumn<double>("factor");
        const std::optional<milliseconds> track = milliseconds(200'000);
        QTest::newRow("5 s fade, at 1 s") << 5 << 1000 << track << 0.2;
        QTest::newRow("5 s fade, at 100 s") << 5 << 100'000 << track << 1.0;
        // Two seconds remain of 200, and 2 / 5 gives 0.4. At 1 s the same division on the elapsed
        // time gives 0.2.
        QTest::newRow("5 s fade, at 198 s") << 5 << 198'000 << track << 0.4;
        // The remaining time is -1 s here, and the factor must stop at 0 instead of becoming -0.2.
        QTest::newRow("5 s fade, past the end") << 5 << 201'000 << track << 0.0;
        // The two fades overlap: 10 s have passed and 10 s remain, so both ends give 10 / 12 and
        // the factor is that value, not the product of the two.
        QTest::newRow("12 s fade on 20 s, in the middle") << 12 << 10'000 << std::optional(milliseconds(20'000)) << 10.0 / 12.0;
        QTest::newRow("no fade") << 0 << 1000 << track << 1.0;
        // With no known end the fade in is dropped too: the same position gives 0.2 when the
        // duration is known.
        QTest::newRow("unknown duration") << 5 << 1000 << std::optional<milliseconds>() << 1.0;
        QTest::newRow("zero duration") << 5 << 0 << std::optional(milliseconds(0)) << 1.0;
    }

    void fades()
    {
        QFETCH(int, fadeSeconds);
        QFETCH(int, positionMs);
        QFETCH(std::optional<milliseconds>, duration);
        QFETCH(double, factor);
        // QCOMPARE allows doubles a tiny relative difference, but a zero is matched by an exact
        // zero alone.
        QCOMPARE(fadeFactor(fadeSeconds, milliseconds(positionMs), duration), factor);
    }

    void levelsStayInTheirRanges()
    {
        handler().setVolume(1.7);
        QCOMPARE(handler().userVolume(), 1.0);
        handler().setVolume(-1);
        QCOMPARE(handler().userVolume(), 0.0);
        handler().setCrossfade(20);
        QCOMPARE(handler().crossfadeSeconds(), 12);
        handler().setCrossfade(-3);
        QCOMPARE(handler().crossfadeSeconds(), 0);
        // This platform has no effects; the gain is only kept.
        handler().setBassGain(15);
        QCOMPARE(handler().bassGain(), 10.0);
        // Setting levels before anything has played must not create a player.
        QVERIFY(!handler().existingPlayer());
    }

    void aFadeFollowsThePositionAndEndsAtOnce()
    {
        QVERIFY(await(handler().playDeviceTracks({m_quiet}, 0)));
        handler().setVolume(0.8);
        handler().setCrossfade(12);
        // The level here is 0.8 * position / 12, which stays under 0.2 for the first 3 s of the
        // track, so the poll has to catch it in that time.
        QTRY_VERIFY(handler().existingPlayer()->volume() < 0.2);
        handler().setCrossfade(0);
        QCOMPARE(handler().effectiveVolume(), 0.8);
        // Read without polling: ending the fade must reach the player at once, not at the next
        // change of position.
        QCOMPARE(handler().existingPlayer()->volume(), 0.8);
    }

    void duckingLastsAsLongAsTheInterruption()
    {
        QVERIFY(await(handler().playDeviceTracks({m_quiet}, 0)));
        handler().setVolume(0.5);
        interrupt(true, Interruption::Kind::duck);
        // Ducking multiplies the user's level by 0.3: 0.5 * 0.3 = 0.15. The test never turns
        // ducking on, so it must be on after a reset.
        QCOMPARE(handler().effectiveVolume(), 0.15);
        QCOMPARE(handler().existingPlayer()->volume(), 0.15);
        QVERIFY(handler().playbackState().value().playing);
        interrupt(false, Interruption::Kind::duck);
        QCOMPARE(handler().existingPlayer()->volume(), 0.5);
    }

    void interruptionsThatPause_data()
    {
        QTest::addColumn<bool>("ducking");
        // The kind travels as an int, so the enum needs no metatype; the test casts it back.
        QTest::addColumn<int>("kind");
        QTest::newRow("a duck with ducking off") << false << int(Interruption::Kind::duck);
        QTest::newRow("a pause") << true << int(Interruption::Kind::pause);
        QTest::newRow("an unknown one") << true << int(Interruption::Kind::unknown);
    }

    void interruptionsThatPause()
    {
        QFETCH(bool, ducking);
        QFETCH(int, kind);
        QVERIFY(await(handler().playDeviceTracks({m_quiet}, 0)));
        handler().duckOnInterruption = ducking;
        interrupt(true, Interruption::Kind(kind));
        QVERIFY(!handler().playbackState().value().playing);
        // An interruption that pauses must not lower the level as well. Nothing sets the volume
        // here, so this is the level after a reset.
        QCOMPARE(handler().existingPlayer()->volume(), 1.0);
        // Its end does not start playback again.
        interrupt(false, Interruption::Kind(kind));
        QVERIFY(!handler().playbackState().value().playing);
    }

    void theControlsFollowPlayback()
    {
        m_fixture->serveTracks({[] {
            QJsonObject favourite = serviceTrack(1, 0, QStringLiteral("محبوب"), {{"low", "/media/quiet.wav"}}, 60);
            favourite.insert("is_fav", true);
            return favourite;
        }()});
        // The name has to match the end of the track's "low" entry, or the track has no sound to
        // play.
        m_fixture->stream(QStringLiteral("quiet.wav"), sine(60, 200, 0.3, {8000, 1}));
        QVERIFY(await(handler().playTrack(1, 0)));
        // Reads the published state anew on each call, so the same lambda serves before and after
        // the pause.
        const auto actions = [this] {
            QStringList names;
            for (const MediaControl& control : handler().playbackState().value().controls)
                names.append(control.action);
            return names;
        };
        // The whole order is compared, because the checks below pick controls by index: 1 is play
        // or pause, 3 the favourite.
        QCOMPARE(actions(), (QStringList{"skipToPrevious", "pause", "skipToNext", "cv_toggle_favorite", "cv_stop_close"}));
        QCOMPARE(handler().playbackState().value().controls[3].icon, QStringLiteral("drawable/cv_favorite_on"));
        QCOMPARE(handler().playbackState().value().controls[3].label, QStringLiteral("علاقه‌مندی"));
        QCOMPARE(handler().playbackState().value().queueIndex, std::optional(0));
        await(handler().pause());
        QCOMPARE(actions()[1], QStringLiteral("play"));

        // The favourite icon of the track before must not carry over to a device track.
        QVERIFY(await(handler().playDeviceTracks({m_quiet}, 0)));
        QCOMPARE(handler().playbackState().value().controls[3].icon, QStringLiteral("drawable/cv_favorite"));
    }

    void halfTheVolumeIsHalfTheAmplitude()
    {
        const QString heard = isolatedRoot() + QStringLiteral("/heard-half.wav");
        // A second reset after init(), now with output written to a file as 16-bit samples instead
        // of being played aloud.
        m_fixture->reset({{"ao", "pcm"}, {"ao-pcm-file", heard.toUtf8()}, {"audio-format", "s16"}});
        handler().setVolume(0.5);
        QList<ProcessingState> processing;
        // Connected before playback starts, so a short-lived completed state is recorded even if
        // another follows before the poll looks.
        connect(handler().playbackState().signal(), &SubjectSignal::added, this,
                [&] { processing.append(handler().playbackState().value().processingState); });
        QVERIFY(await(handler().playDeviceTracks({m_loud}, 0)));
        QTRY_VERIFY_WITH_TIMEOUT(processing.contains(ProcessingState::completed), 15000);
        const Samples samples = readWavSamples(heard);
        QVERIFY(samples.size() > 44100);
        // The source peaks at 0.8, so half the volume must give 0.4. A cubic volume curve would
        // give 0.8 * 0.125 = 0.1 and fail.
        QVERIFY2(std::abs(peak(samples) - 0.4) < 0.01, qPrintable(QString::number(peak(samples))));
    }
};

LIRAFON_TEST_MAIN(TestVolume)
#include "tst_volume.moc"
