// The sleep timer on its own, on a clock the test moves: a later setting replaces an earlier one
// and counts from itself, a timed sleep expires once and turns itself off, a cancel stops it, and
// a wait for the end of the track ends with that track, once.
#include "manual_clock.h"
#include "test_environment.h"

#include "services/audio/sleep_timer.h"

#include <QSignalSpy>
#include <QtTest>

using namespace lirafon;
using std::chrono::milliseconds;
using std::chrono::minutes;

class TestSleepTimerClock : public QObject {
    Q_OBJECT

private:
    std::shared_ptr<test::ManualClock> m_clock;
    std::unique_ptr<SleepTimer> m_timer;

private slots:
    void init()
    {
        m_clock = std::make_shared<test::ManualClock>();
        m_timer = std::make_unique<SleepTimer>(m_clock);
    }

    void aLaterSettingReplacesAnEarlierOne()
    {
        QSignalSpy expired(m_timer.get(), &SleepTimer::expired);
        m_timer->set(minutes(15), false);
        m_clock->advance(minutes(1));
        m_timer->set(minutes(5), false);
        const SleepTimerState timed = m_timer->state().value();
        QCOMPARE(timed, SleepTimerState::timed(m_clock->now().addSecs(300), minutes(5)));
        QCOMPARE(timed.remaining(m_clock->now()), std::optional(milliseconds(minutes(5))));

        m_clock->advance(minutes(5) - milliseconds(1));
        QCOMPARE(expired.count(), 0);
        m_clock->advance(milliseconds(1));
        QCOMPARE(expired.count(), 1);
        QCOMPARE(m_timer->state().value(), SleepTimerState::off());
        // The first setting is gone with the second.
        m_clock->advance(minutes(20));
        QCOMPARE(expired.count(), 1);
        QCOMPARE(m_clock->pending(), 0);
    }

    void aCancelStopsWhatever_data()
    {
        QTest::addColumn<bool>("atTrackEnd");
        QTest::newRow("a timed sleep") << false;
        QTest::newRow("a sleep at the end of the track") << true;
    }

    void aCancelStopsWhatever()
    {
        QFETCH(bool, atTrackEnd);
        QSignalSpy expired(m_timer.get(), &SleepTimer::expired);
        m_timer->set(minutes(10), atTrackEnd);
        QCOMPARE(m_timer->state().value().active(), true);
        QCOMPARE(m_timer->waitsForTrackEnd(), atTrackEnd);

        m_timer->set(std::nullopt, false);
        QCOMPARE(m_timer->state().value(), SleepTimerState::off());
        QVERIFY(!m_timer->waitsForTrackEnd());
        QVERIFY(!m_timer->trackEnded());
        m_clock->advance(minutes(30));
        QCOMPARE(expired.count(), 0);
    }

    void aWaitForTheTrackEndEndsWithThatTrackOnce()
    {
        QSignalSpy expired(m_timer.get(), &SleepTimer::expired);
        // The end of the track wins over a duration given with it.
        m_timer->set(minutes(1), true);
        QCOMPARE(m_timer->state().value(), SleepTimerState::trackEnd());
        QCOMPARE(m_timer->state().value().remaining(m_clock->now()), std::nullopt);
        m_clock->advance(minutes(2));
        QCOMPARE(expired.count(), 0);

        QVERIFY(m_timer->trackEnded());
        QCOMPARE(m_timer->state().value(), SleepTimerState::off());
        QVERIFY(!m_timer->trackEnded());
    }
};

LIRAFON_TEST_MAIN(TestSleepTimerClock)
#include "tst_sleep_timer_clock.moc"
