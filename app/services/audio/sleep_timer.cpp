/*
 * Holds one wait at a time, for a duration or for the track's end, and publishes each change
 * through the state subject.
 */
#include "sleep_timer.h"

namespace lirafon {

SleepTimer::SleepTimer(std::shared_ptr<Clock> clock) : m_clock(std::move(clock)) {}

void SleepTimer::set(std::optional<std::chrono::milliseconds> duration, bool atTrackEnd)
{
    m_timer.reset();
    m_stopAtTrackEnd = atTrackEnd;
    // With both given, the track's end wins and the duration is ignored.
    if (atTrackEnd) {
        m_state.add(SleepTimerState::trackEnd());
        return;
    }
    if (!duration) {
        m_state.add(SleepTimerState::off());
        return;
    }
    m_state.add(SleepTimerState::timed(m_clock->now().addMSecs(duration->count()), *duration));
    m_timer = m_clock->schedule(*duration, false, [this] {
        // The state turns off before the signal, so a slot reading it finds no timer active.
        m_timer.reset();
        m_state.add(SleepTimerState::off());
        emit expired();
    });
}

bool SleepTimer::trackEnded()
{
    if (!m_stopAtTrackEnd)
        return false;
    m_stopAtTrackEnd = false;
    m_state.add(SleepTimerState::off());
    return true;
}

} // namespace lirafon
