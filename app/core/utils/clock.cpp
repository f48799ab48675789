#include "clock.h"

#include <QTimer>

namespace lirafon {

namespace {

class TimerCall final : public PendingCall {
public:
    TimerCall(int delayMs, std::function<void()> callback)
    {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, std::move(callback));
        m_timer.start(delayMs);
    }

private:
    QTimer m_timer;
};

} // namespace

std::unique_ptr<PendingCall> SystemClock::callAfter(int delayMs, std::function<void()> callback)
{
    return std::make_unique<TimerCall>(delayMs, std::move(callback));
}

} // namespace lirafon
