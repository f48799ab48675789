// A clock that moves only when the test says so, firing the timers that fall due on the way.
#pragma once

#include "core/state/clock_provider.h"

#include <QDateTime>

#include <algorithm>
#include <memory>
#include <vector>

namespace lirafon::test {

class ManualClock final : public Clock {
public:
    explicit ManualClock(QDateTime start = QDateTime(QDate(2025, 3, 21), QTime(10, 0), Qt::UTC)) : m_now(start) {}

    QDateTime now() const override { return m_now; }

    std::unique_ptr<ClockTimer> schedule(std::chrono::milliseconds delay, bool repeating, std::function<void()> due) override
    {
        auto timer = std::make_shared<Scheduled>(Scheduled{m_now.addMSecs(delay.count()), delay, repeating, std::move(due)});
        m_timers.push_back(timer);
        return std::make_unique<Handle>(timer);
    }

    // Moves the time on, firing each timer when its time comes, in order.
    void advance(std::chrono::milliseconds by)
    {
        const QDateTime end = m_now.addMSecs(by.count());
        for (;;) {
            std::erase_if(m_timers, [](const std::weak_ptr<Scheduled>& timer) { return timer.expired(); });
            std::shared_ptr<Scheduled> next;
            for (const auto& weak : m_timers) {
                const auto timer = weak.lock();
                if (timer && timer->at <= end && (!next || timer->at < next->at))
                    next = timer;
            }
            if (!next)
                break;
            m_now = next->at;
            if (next->repeating)
                next->at = next->at.addMSecs(next->every.count());
            else
                std::erase_if(m_timers, [&](const std::weak_ptr<Scheduled>& timer) { return timer.lock() == next; });
            // `next` keeps the timer alive while its call cancels it.
            next->due();
        }
        m_now = end;
    }

    // Timers still waiting for their time.
    int pending()
    {
        std::erase_if(m_timers, [](const std::weak_ptr<Scheduled>& timer) { return timer.expired(); });
        return int(m_timers.size());
    }

private:
    struct Scheduled {
        QDateTime at;
        std::chrono::milliseconds every;
        bool repeating;
        std::function<void()> due;
    };
    class Handle final : public ClockTimer {
    public:
        explicit Handle(std::shared_ptr<Scheduled> timer) : m_timer(std::move(timer)) {}

    private:
        std::shared_ptr<Scheduled> m_timer; // the clock holds it weakly
    };

    QDateTime m_now;
    std::vector<std::weak_ptr<Scheduled>> m_timers;
};

} // namespace lirafon::test
