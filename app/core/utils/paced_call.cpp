/*
 * While the timer runs, requests only set a flag; at its end a set flag runs the action once and
 * starts the next interval.
 */
#include "paced_call.h"

#include <utility>

namespace lirafon {

PacedCall::PacedCall(std::chrono::milliseconds interval, std::function<void()> action, QObject* parent)
    : QObject(parent), m_action(std::move(action))
{
    m_interval.setSingleShot(true);
    m_interval.setInterval(interval);
    connect(&m_interval, &QTimer::timeout, this, &PacedCall::intervalEnded);
}

void PacedCall::request()
{
    if (m_interval.isActive())
        m_pending = true;
    else
        runNow();
}

void PacedCall::runNow()
{
    // Both come before the action, so a request made inside it waits for the timer.
    m_pending = false;
    m_interval.start();
    m_action();
}

void PacedCall::intervalEnded()
{
    if (m_pending)
        runNow();
}

} // namespace lirafon
