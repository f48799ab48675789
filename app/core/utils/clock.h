// The time of day and the timers of behaviour that tests check without waiting: a debounce, a sleep
// timer, the listening time of a track, a periodic save. The program runs on the system clock; a
// test gives a clock it moves by hand (clockProvider, core/state/clock_provider.h, overridden).
#pragma once

#include <QDateTime>

#include <chrono>
#include <functional>
#include <memory>

namespace lirafon {

// A scheduled call; destroying it cancels the call.
class ClockTimer {
public:
    virtual ~ClockTimer() = default;
};

class Clock {
public:
    virtual ~Clock() = default;

    virtual QDateTime now() const = 0;
    // Calls `due` on this thread once `delay` has passed, and again every `delay` when
    // `repeating`, until the timer is destroyed.
    virtual std::unique_ptr<ClockTimer> schedule(std::chrono::milliseconds delay, bool repeating,
                                                 std::function<void()> due) = 0;

    // The system's clock with the event loop's timers.
    static std::shared_ptr<Clock> system();
};

} // namespace lirafon
