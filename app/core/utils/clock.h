// The time source of timers whose behaviour is tested (debounces): the system's in the client, one
// that a test moves by hand in tests (clockProvider overridden), so that no test sleeps.
#pragma once

#include "core/state/state.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

namespace lirafon {

// A call waiting for its time; dropping the handle cancels it.
class PendingCall {
public:
    virtual ~PendingCall() = default;
};

class Clock {
public:
    virtual ~Clock() = default;
    // Runs `callback` once, `delayMs` from now, on this thread's event loop, unless the returned
    // handle was dropped before.
    virtual std::unique_ptr<PendingCall> callAfter(int delayMs, std::function<void()> callback) = 0;
};

class SystemClock final : public Clock {
public:
    std::unique_ptr<PendingCall> callAfter(int delayMs, std::function<void()> callback) override;
};

inline const auto clockProvider = Provider<std::shared_ptr<Clock>>([](RefHandle) -> std::shared_ptr<Clock> {
    return std::make_shared<SystemClock>();
});

} // namespace lirafon
