// A clock that a test moves by hand: calls come due only when it advances past their time.
#pragma once

#include "core/utils/clock.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace lirafon::test {

class ManualClock final : public Clock {
public:
    std::unique_ptr<PendingCall> callAfter(int delayMs, std::function<void()> callback) override
    {
        auto call = std::make_shared<Scheduled>(Scheduled{m_now + delayMs, std::move(callback)});
        m_scheduled.push_back(call);
        return std::make_unique<Handle>(call);
    }

    // Moves the time on by `ms` and runs what came due, earliest first.
    void advance(qint64 ms)
    {
        const qint64 until = m_now + ms;
        for (;;) {
            std::erase_if(m_scheduled, [](const std::weak_ptr<Scheduled>& call) { return call.expired(); });
            auto next = std::min_element(m_scheduled.begin(), m_scheduled.end(), [](const auto& a, const auto& b) {
                return a.lock()->due < b.lock()->due;
            });
            if (next == m_scheduled.end() || next->lock()->due > until)
                break;
            const auto call = next->lock();
            m_scheduled.erase(next);
            m_now = call->due;
            call->callback();
        }
        m_now = until;
    }
    // Calls waiting for their time.
    int pending()
    {
        std::erase_if(m_scheduled, [](const std::weak_ptr<Scheduled>& call) { return call.expired(); });
        return int(m_scheduled.size());
    }

private:
    struct Scheduled {
        qint64 due;
        std::function<void()> callback;
    };
    class Handle final : public PendingCall {
    public:
        explicit Handle(std::shared_ptr<Scheduled> call)
            : m_call(std::move(call))
        {
        }

    private:
        std::shared_ptr<Scheduled> m_call;
    };

    qint64 m_now = 0;
    std::vector<std::weak_ptr<Scheduled>> m_scheduled;
};

} // namespace lirafon::test
