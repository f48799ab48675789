// Folds a stream of "something changed" into at most one run of an action per interval: the first
// request after a quiet interval runs at once, later ones wait for the interval's end and run once
// there, so the state last asked for is always shown, never more often than a person can read it.
#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>

namespace lirafon {

class PacedCall : public QObject {
    Q_OBJECT

public:
    PacedCall(std::chrono::milliseconds interval, std::function<void()> action, QObject* parent = nullptr);

    // Runs the action now when the last run is an interval old, else once at the interval's end.
    void request();
    // Runs the action now, whatever the interval, and starts a new interval.
    void runNow();

private:
    void intervalEnded();

    std::function<void()> m_action;
    QTimer m_interval;
    bool m_pending = false;
};

} // namespace lirafon
