// The sleep timer: a pause after a chosen time, or at the end of the current track. It only keeps
// and tells the state; the handler pauses when it expires and lets the track end by completing
// while it waits for the end of the track.
#pragma once

#include "behavior_subject.h"
#include "sleep_timer_state.h"

#include "core/utils/clock.h"

#include <QObject>

#include <chrono>
#include <memory>
#include <optional>

namespace lirafon {

class SleepTimer : public QObject {
    Q_OBJECT

public:
    explicit SleepTimer(std::shared_ptr<Clock> clock);

    BehaviorSubjectLike<SleepTimerState>& state() { return m_state; }

    // Waits `duration`, or for the end of the track; neither cancels. Replaces what waited before.
    void set(std::optional<std::chrono::milliseconds> duration, bool atTrackEnd);
    bool waitsForTrackEnd() const { return m_stopAtTrackEnd; }
    // The current track ended: a wait for it is over, and the timer off. Gives whether it waited.
    bool trackEnded();

signals:
    // The chosen time has passed; the timer is off again.
    void expired();

private:
    std::shared_ptr<Clock> m_clock;
    BehaviorSubjectLike<SleepTimerState> m_state;
    std::unique_ptr<ClockTimer> m_timer;
    bool m_stopAtTrackEnd = false;
};

} // namespace lirafon
