// The sleep timer over the real player with a clock the test moves: a timed sleep pauses when its
// time comes (a later setting replacing an earlier one), a sleep at the end of the track takes
// the ready next source out of the player and pauses when the track ends, and cancelling that
// does not load the next source again, so the next track comes by a reload.
#include "await.h"
#include "handler_fixture.h"

using namespace lirafon;
using namespace lirafon::test;
using std::chrono::milliseconds;
using std::chrono::minutes;

class TestSleepTimer : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<HandlerFixture> m_fixture;
    QList<QueueEntry> m_short;
    QueueEntry m_long;

    OrvelAudioHandler& handler() { return *m_fixture->handler; }

    // Two short files, the first current, once the second waits in the player.
    void playShortPair()
    {
        QVERIFY(await(handler().playDeviceTracks(m_short, 0)));
        QTRY_COMPARE(handler().existingPlayer()->sourceCount(), 2);
    }

private slots:
    void initTestCase()
    {
        m_fixture = std::make_unique<HandlerFixture>();
        for (int i = 0; i < 2; ++i)
            m_short.append(QueueEntry::fromDevice(QStringLiteral("کوتاه %1").arg(i), {}, {},
                                                  m_fixture->localFile(QStringLiteral("short-%1.wav").arg(i),
                                                                       noise(2, i, 0.3, {22050, 1}))));
        m_long = QueueEntry::fromDevice(QStringLiteral("بلند"), {}, {}, m_fixture->localFile(QStringLiteral("long.wav"), sine(60, 200, 0.3, {8000, 1})));
    }

    void init() { m_fixture->reset(); }
    void cleanupTestCase() { m_fixture.reset(); }

    void remainingIsNeverNegative_data()
    {
        QTest::addColumn<int>("passedMs");
        QTest::addColumn<int>("remainingMs");
        QTest::newRow("half way") << 150'000 << 150'000;
        QTest::newRow("at the end") << 300'000 << 0;
        QTest::newRow("past the end") << 301'000 << 0;
    }

    void remainingIsNeverNegative()
    {
        QFETCH(int, passedMs);
        QFETCH(int, remainingMs);
        const QDateTime start = m_fixture->clock->now();
        const SleepTimerState timed = SleepTimerState::timed(start.addSecs(300), minutes(5));
        QCOMPARE(timed.remaining(start.addMSecs(passedMs)), std::optional(milliseconds(remainingMs)));
        QCOMPARE(SleepTimerState::trackEnd().remaining(start), std::nullopt);
        QCOMPARE(SleepTimerState::off().remaining(start), std::nullopt);
    }

    void aTimedSleepPausesWhenItsTimeComes()
    {
        QVERIFY(await(handler().playDeviceTracks({m_long}, 0)));
        Recorded states(handler().sleepTimerStream());
        handler().setSleepTimer(minutes(15));
        m_fixture->clock->advance(minutes(1));
        handler().setSleepTimer(minutes(5));
        const QDateTime set = m_fixture->clock->now();
        QCOMPARE(handler().sleepTimerStream().value(), SleepTimerState::timed(set.addSecs(300), minutes(5)));

        // The first setting is gone: its time passes without a pause.
        m_fixture->clock->advance(milliseconds(4 * 60'000 + 59'999));
        QVERIFY(handler().playbackState().value().playing);
        QCOMPARE(handler().sleepTimerStream().value().remaining(m_fixture->clock->now()), std::optional(milliseconds(1)));
        m_fixture->clock->advance(milliseconds(1));
        QVERIFY(!handler().playbackState().value().playing);
        QCOMPARE(handler().sleepTimerStream().value(), SleepTimerState::off());
        QCOMPARE(states.values.size(), 3);
    }

    void theEndOfTheTrackTakesOutTheNextSourceAndPauses()
    {
        playShortPair();
        Recorded items(handler().mediaItem());
        handler().setSleepTimer(std::nullopt, true);
        QCOMPARE(handler().sleepTimerStream().value(), SleepTimerState::trackEnd());
        QTRY_COMPARE(handler().existingPlayer()->sourceCount(), 1);

        QTRY_COMPARE_WITH_TIMEOUT(handler().sleepTimerStream().value(), SleepTimerState::off(), 15000);
        QVERIFY(!handler().playbackState().value().playing);
        QCOMPARE(handler().playQueue().index(), 0);
        // Nothing else was published (its duration may have been added to the first track's item).
        for (const auto& item : std::as_const(items.values))
            QCOMPARE(item->id, m_short[0].id());
    }

    void cancellingTheEndOfTrackSleepLoadsTheNextTrackAfresh()
    {
        playShortPair();
        Recorded preparing(handler().preparingStream());
        handler().setSleepTimer(std::nullopt, true);
        QTRY_COMPARE(handler().existingPlayer()->sourceCount(), 1);
        handler().setSleepTimer(std::nullopt);
        QCOMPARE(handler().sleepTimerStream().value(), SleepTimerState::off());

        QTRY_COMPARE_WITH_TIMEOUT(handler().mediaItem().value()->id, m_short[1].id(), 15000);
        // The step came by a load of its own.
        QCOMPARE(preparing.values, (QList<bool>{true, false}));
        QCOMPARE(handler().existingPlayer()->sourceCount(), 1);
    }
};

LIRAFON_TEST_MAIN(TestSleepTimer)
#include "tst_sleep_timer.moc"
