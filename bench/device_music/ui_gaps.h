// How long the UI thread leaves the window unanswered: a timer ticking every 10 ms on that thread
// records the time between its ticks, so a gap well beyond 10 ms is the length of a stall.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <vector>

namespace lirafon::bench {

class UiGaps {
public:
    UiGaps()
    {
        m_tick.setTimerType(Qt::PreciseTimer);
        m_tick.setInterval(10);
        QObject::connect(&m_tick, &QTimer::timeout, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            m_gaps.push_back(double(now - m_last) / 1e6);
            m_last = now;
        });
    }

    void start()
    {
        m_gaps.clear();
        m_clock.start();
        m_last = 0;
        m_tick.start();
    }

    // The gaps since start, in milliseconds.
    std::vector<double> stop()
    {
        m_tick.stop();
        return m_gaps;
    }

private:
    QTimer m_tick;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    std::vector<double> m_gaps;
};

} // namespace lirafon::bench
