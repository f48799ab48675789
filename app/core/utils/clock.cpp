/*
 * Implements the clock on the system's UTC time and on QTimer. Each scheduled call is owned by the
 * returned object, whose destruction stops the timer.
 */
#include "clock.h"

#include <QTimer>

namespace lirafon {

namespace {

class SystemTimer final : public ClockTimer {
public:
    SystemTimer(std::chrono::milliseconds delay, bool repeating, std::function<void()> due)
        : m_timer(new QTimer)
    {
        m_timer->setSingleShot(!repeating);
        m_timer->setTimerType(Qt::PreciseTimer);
        // The callback is moved into the connection, so it lives as long as the QTimer, even when
        // it destroys the SystemTimer that it was given to.
        QObject::connect(m_timer, &QTimer::timeout, [due = std::move(due)] { due(); });
        m_timer->start(delay);
    }
    // The call may cancel its own timer, so the QTimer goes once its signal has returned.
    ~SystemTimer() override
    {
        m_timer->stop();
        m_timer->deleteLater();
    }

private:
    QTimer* m_timer;
};

class SystemClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTimeUtc(); }
    std::unique_ptr<ClockTimer> schedule(std::chrono::milliseconds delay, bool repeating,
                                         std::function<void()> due) override
    {
        return std::make_unique<SystemTimer>(delay, repeating, std::move(due));
    }
};

} // namespace

std::shared_ptr<Clock> Clock::system()
{
    // Created at the first call and shared by every later caller.
    static const auto clock = std::make_shared<SystemClock>();
    return clock;
}

} // namespace lirafon
