// The player on the real libmpv, with generated audio from files and from the fake service: only
// web addresses and the client's own files reach libmpv; a source loads, plays through and
// completes; an appended source takes over at the end without a reload; a stream that cannot be
// fetched fails its load; the end of the playlist plays again on play(); the volume scales the
// amplitude of what is heard linearly; and a load or command still waiting when the player goes
// ends with a failure instead of waiting for ever.
#include "api_session.h"
#include "fake_service_process.h"
#include "generated_audio.h"
#include "test_environment.h"

#include "core/platform/client_files.h"
#include "services/audio/mpv_audio_player.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace lirafon;
using lirafon::test::await;

namespace {

// How a call's wait ended, if it has: "done", or "failed" with AudioLoadError.
template<class Result>
QCoro::Task<> noteEnd(QCoro::Task<Result> call, std::shared_ptr<QString> ending)
{
    try {
        // The task and the shared text both belong to this coroutine, so they stay valid while it
        // waits, even after the caller has dropped the returned task. The text stays empty until
        // the call has ended one way or the other.
        co_await std::move(call);
        *ending = QStringLiteral("done");
    } catch (const AudioLoadError&) {
        *ending = QStringLiteral("failed");
    }
}

} // namespace

// The tests share two folders and one fake service, while each makes a player of its own. Results
// are awaited and state changes waited for with the event loop running, since the player reports
// them to this thread.
class TestMpvAudioPlayer : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_media;  // served by the fake service below /media/
    QTemporaryDir m_files;  // the client's own files
    std::unique_ptr<test::FakeServiceProcess> m_service;

    QString mediaUrl(const QString& name) const { return m_service->siteUrl() + QStringLiteral("/media/") + name; }
    QString file(const QString& name) const { return m_files.filePath(name); }

    static std::unique_ptr<MpvAudioPlayer> nullPlayer()
    {
        // The null output needs no sound device but still keeps time, so playing half a second of
        // sound takes about that long.
        return MpvAudioPlayer::create({{"ao", "null"}});
    }

    // The bound is generous: libmpv's threads get little of a machine busy with other work.
    static bool waitFor(AudioPlayer& player, AudioPlayer::Processing processing)
    {
        return QTest::qWaitFor([&] { return player.processing() == processing; }, 60000);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_media.isValid() && m_files.isValid());
        // Only this folder is made the client's own. The served folder is not, so the tests reach
        // its files by web address.
        ClientFiles::instance().allowFolder(m_files.path());
        test::writeWav(m_media.filePath(QStringLiteral("tone.wav")), test::sine(0.5, 440));
        test::writeWav(file(QStringLiteral("a.wav")), test::sine(0.5, 440));
        test::writeWav(file(QStringLiteral("b.wav")), test::sine(0.5, 660));
        // The amplitude of 0.8 is what the volume test reckons with, and the 0.6 seconds leave
        // room for a start at 400 milliseconds.
        test::writeWav(file(QStringLiteral("loud.wav")), test::sine(0.6, 440, 0.8));
        m_service = std::make_unique<test::FakeServiceProcess>(QStringLiteral(LIRAFON_DEMO_FIXTURES), m_media.path());
    }

    void onlyWebAddressesAndClientFilesAreOpened_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("location");
        QTest::addColumn<bool>("opened");
        // The kinds pass through the table as plain numbers and are turned back into the enum by
        // the test.
        const int network = int(AudioSource::Kind::network);
        const int local = int(AudioSource::Kind::file);
        // %SITE% and %FILES% are filled in by the test, as the service's address and the temporary
        // folder differ from run to run.
        QTest::newRow("the service's stream") << network << QStringLiteral("%SITE%/media/tone.wav") << true;
        QTest::newRow("a client file") << local << QStringLiteral("%FILES%/a.wav") << true;
        QTest::newRow("a file: address") << network << QStringLiteral("file://%FILES%/a.wav") << false;
        QTest::newRow("a file: address as a path") << local << QStringLiteral("file:%FILES%/a.wav") << false;
        QTest::newRow("lavfi") << local << QStringLiteral("lavfi://sine") << false;
        QTest::newRow("edl") << local << QStringLiteral("edl://%FILES%/a.wav") << false;
        QTest::newRow("a network share") << network << QStringLiteral("smb://server/share/a.wav") << false;
        QTest::newRow("a share path") << local << QStringLiteral("//server/share/a.wav") << false;
        QTest::newRow("a foreign path") << local << QStringLiteral("/etc/hostname") << false;
        QTest::newRow("a relative path") << local << QStringLiteral("a.wav") << false;
        // The text begins with the allowed folder but leads out of it: /tmp/x/../a.wav is
        // /tmp/a.wav. Comparing the beginning of the path alone would let it through.
        QTest::newRow("climbing out") << local << QStringLiteral("%FILES%/../a.wav") << false;
        // Three slashes leave the host empty, so the scheme is right but there is no server to
        // ask.
        QTest::newRow("http without a host") << network << QStringLiteral("http:///media/tone.wav") << false;
        QTest::newRow("ftp") << network << QStringLiteral("ftp://127.0.0.1/tone.wav") << false;
    }

    void onlyWebAddressesAndClientFilesAreOpened()
    {
        QFETCH(int, kind);
        QFETCH(QString, location);
        QFETCH(bool, opened);
        location.replace(QStringLiteral("%SITE%"), m_service->siteUrl()).replace(QStringLiteral("%FILES%"), m_files.path());
        const AudioSource source{AudioSource::Kind(kind), location};
        // The rule is checked by itself first, then through the player, so that both setSource()
        // and append() are shown to follow it.
        QCOMPARE(mayOpen(source), opened);

        const auto player = nullPlayer();
        if (opened) {
            QVERIFY(await(player->setSource(source, std::nullopt)));
            return;
        }
        QVERIFY_THROWS_EXCEPTION(AudioLoadError, await(player->setSource(source, std::nullopt)));
        QVERIFY_THROWS_EXCEPTION(AudioLoadError, await(player->append(source)));
        // A refused source leaves no entry behind in the playlist.
        QCOMPARE(player->sourceCount(), 0);
    }

    void loadsPlaysAndCompletes()
    {
        const auto player = nullPlayer();
        QVERIFY(await(player->setSource(AudioSource::network(QUrl(mediaUrl(QStringLiteral("tone.wav")))), std::nullopt)));
        QCOMPARE(player->processing(), AudioPlayer::Processing::ready);
        // Loading only makes the source ready; the sound waits for play().
        QVERIFY(!player->playing());
        // The length may become known a little after the load has ended, so it is polled.
        QTRY_COMPARE(player->duration(), std::optional(std::chrono::milliseconds(500)));
        QCOMPARE(player->sourceCount(), 1);

        QSignalSpy advanced(player.get(), &AudioPlayer::advanced);
        player->play();
        QVERIFY(waitFor(*player, AudioPlayer::Processing::completed));
        // playing() tells what was asked for, not whether sound is coming out: it stays true at
        // the end of the playlist until stop() or a pause.
        QVERIFY(player->playing());
        // Reaching the end of the only source is a completion, not a step to another one.
        QCOMPARE(advanced.count(), 0);
    }

    void startsWhereItIsTold()
    {
        const auto player = nullPlayer();
        QVERIFY(await(player->setSource(AudioSource::file(file(QStringLiteral("loud.wav"))), std::chrono::milliseconds(400))));
        // The player was never told to play, so the position can only come from the start that was
        // given. Ten milliseconds are allowed for the rounding of the seek.
        QTRY_VERIFY(player->position() >= std::chrono::milliseconds(390));
    }

    void anAppendedSourceTakesOverAtTheEnd()
    {
        const auto player = nullPlayer();
        QVERIFY(await(player->setSource(AudioSource::file(file(QStringLiteral("a.wav"))), std::nullopt)));
        await(player->append(AudioSource::file(file(QStringLiteral("b.wav")))));
        QCOMPARE(player->sourceCount(), 2);
        QCOMPARE(player->currentIndex(), 0);

        QSignalSpy advanced(player.get(), &AudioPlayer::advanced);
        QList<AudioPlayer::Processing> passed;
        // Every state passed on the way is noted, as a short reload between the sources could be
        // over before a later look at processing().
        connect(player.get(), &AudioPlayer::stateChanged, this, [&] { passed.append(player->processing()); });
        player->play();
        QVERIFY(advanced.wait(15000));
        QCOMPARE(player->currentIndex(), 1);
        // No reload between the two: the player stayed ready throughout.
        QVERIFY2(std::all_of(passed.cbegin(), passed.cend(), [](auto state) { return state == AudioPlayer::Processing::ready; }),
                 "the player left the ready state at the step");
        // The first source, already played, is removed while the second goes on. The second
        // thereby moves from index 1 to index 0 without being interrupted.
        await(player->dropOthers());
        QCOMPARE(player->sourceCount(), 1);
        QCOMPARE(player->currentIndex(), 0);
        QVERIFY(waitFor(*player, AudioPlayer::Processing::completed));
        // The new numbering by dropOthers() is not a step, so the count stays at the one real
        // change of source.
        QCOMPARE(advanced.count(), 1);
    }

    void dropOthersRemovesAWaitingSource()
    {
        const auto player = nullPlayer();
        QVERIFY(await(player->setSource(AudioSource::file(file(QStringLiteral("a.wav"))), std::nullopt)));
        await(player->append(AudioSource::file(file(QStringLiteral("b.wav")))));
        // Here the source still waiting behind the current one is dropped, so the first must
        // complete without a step.
        await(player->dropOthers());
        QCOMPARE(player->sourceCount(), 1);
        QSignalSpy advanced(player.get(), &AudioPlayer::advanced);
        player->play();
        QVERIFY(waitFor(*player, AudioPlayer::Processing::completed));
        QCOMPARE(advanced.count(), 0);
    }

    void aStreamThatCannotBeFetchedFailsItsLoad()
    {
        const auto player = nullPlayer();
        QVERIFY_THROWS_EXCEPTION(AudioLoadError,
                                 await(player->setSource(AudioSource::network(QUrl(mediaUrl(QStringLiteral("missing.wav")))),
                                                         std::nullopt)));
        // The failed load throws before the player is necessarily back at rest, so the idle state
        // is waited for.
        QVERIFY(waitFor(*player, AudioPlayer::Processing::idle));
        // There is nothing to play again.
        player->play();
        // Lets events already queued be handled, so that a change brought about by play() would
        // show in the next line.
        QTest::qWait(0);
        QCOMPARE(player->processing(), AudioPlayer::Processing::idle);
    }

    void aLaterSourceSupersedesALoad()
    {
        const auto player = nullPlayer();
        // Not awaited yet: the load has begun and is still open when the next setSource() takes
        // its place.
        auto first = player->setSource(AudioSource::network(QUrl(mediaUrl(QStringLiteral("tone.wav")))), std::nullopt);
        QVERIFY(await(player->setSource(AudioSource::file(file(QStringLiteral("b.wav"))), std::nullopt)));
        // Being superseded is not an error: the earlier call ends with false, where a load that
        // fails throws AudioLoadError.
        QVERIFY(!await(std::move(first)));
        QCOMPARE(player->sourceCount(), 1);
    }

    void playAfterTheEndPlaysTheLastSourceAgain()
    {
        const auto player = nullPlayer();
        QVERIFY(await(player->setSource(AudioSource::file(file(QStringLiteral("a.wav"))), std::nullopt)));
        player->play();
        QVERIFY(waitFor(*player, AudioPlayer::Processing::completed));
        // After completion playing() is still true; stop() clears it, so the play() that follows
        // is a real new start.
        player->stop();
        QVERIFY(!player->playing());
        player->play();
        // Waiting for ready first matters: the completed state of the first round would otherwise
        // satisfy the last wait at once.
        QVERIFY(waitFor(*player, AudioPlayer::Processing::ready));
        QVERIFY(player->playing());
        QVERIFY(waitFor(*player, AudioPlayer::Processing::completed));
    }

    void whatWaitsEndsWhenThePlayerGoes_data()
    {
        QTest::addColumn<QString>("call");
        QTest::newRow("a load") << "setSource";
        QTest::newRow("an append") << "append";
        QTest::newRow("a drop") << "dropOthers";
    }

    void whatWaitsEndsWhenThePlayerGoes()
    {
        QFETCH(QString, call);
        auto player = nullPlayer();
        const AudioSource a = AudioSource::file(file(QStringLiteral("a.wav")));
        const AudioSource b = AudioSource::file(file(QStringLiteral("b.wav")));
        // An append or a drop needs a loaded source to work on. For the load this is left out,
        // since the load is itself the call that has to be waiting.
        if (call != u"setSource")
            QVERIFY(await(player->setSource(a, std::nullopt)));
        // Nothing of libmpv's answer is read before the player goes: the call still waits then.
        auto ending = std::make_shared<QString>();
        // noteEnd() runs as far as its first wait and returns. Its task is not kept, as the ending
        // is reported through the shared text.
        if (call == u"setSource")
            noteEnd(player->setSource(a, std::nullopt), ending);
        else if (call == u"append")
            noteEnd(player->append(b), ending);
        else
            noteEnd(player->dropOthers(), ending);
        // Still empty, so the call really is open at the moment the player is destroyed; otherwise
        // the test would show nothing.
        QVERIFY(ending->isEmpty());
        player.reset();
        QTRY_COMPARE(*ending, QStringLiteral("failed"));
    }

    void volumeScalesTheAmplitudeLinearly_data()
    {
        QTest::addColumn<double>("volume");
        QTest::newRow("full") << 1.0;
        QTest::newRow("half") << 0.5;
        QTest::newRow("a fifth") << 0.2;
    }

    void volumeScalesTheAmplitudeLinearly()
    {
        QFETCH(double, volume);
        // Each volume writes a file of its own, such as heard-0.5.wav, so one row cannot read what
        // another has left.
        const QString output = m_files.filePath(QStringLiteral("heard-%1.wav").arg(volume));
        // The pcm output writes what would be heard into a file. Sample format and channels are
        // fixed, so the recording does not depend on the machine's sound set-up.
        const auto player = MpvAudioPlayer::create(
            {{"ao", "pcm"}, {"ao-pcm-file", output.toUtf8()}, {"audio-format", "s16"}, {"audio-channels", "stereo"}});
        // Set before the load, so the whole recording is made at this volume and its peak cannot
        // come from a louder beginning.
        player->setVolume(volume);
        QVERIFY(await(player->setSource(AudioSource::file(file(QStringLiteral("loud.wav"))), std::nullopt)));
        player->play();
        QVERIFY(waitFor(*player, AudioPlayer::Processing::completed));
        const test::Samples heard = test::readWavSamples(output);
        // A recording cut short or nearly empty would make the peak below meaningless.
        QVERIFY(heard.size() > 44100);
        // The source peaks at 0.8, so half volume must give 0.4 and a fifth 0.16, each within
        // 0.01. A cubic curve would give 0.1 at half volume and fail.
        QVERIFY2(std::abs(test::peak(heard) - 0.8 * volume) < 0.01, qPrintable(QString::number(test::peak(heard))));
    }
};

LIRAFON_TEST_MAIN(TestMpvAudioPlayer)
#include "tst_mpv_audio_player.moc"
