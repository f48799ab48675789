// Keeps something on the UI thread up to date with work that would stall the window there (a
// list of thousands of rows grouped or compared): the inputs are taken on the owner's thread, the
// work runs on a thread of its own, and what it gave is applied back on the owner's thread. One
// run at a time; requests made while one runs fold into one more run after it, from the inputs as
// they are then, so the last state asked for is always applied and no stale one after it.
#pragma once

#include <QObject>
#include <QThreadPool>

#include <functional>

namespace lirafon {

class BackgroundUpdate : public QObject {
    Q_OBJECT

public:
    // Runs on the owner's thread with the work's result.
    using Apply = std::function<void()>;
    // Runs on the update's thread; must hold copies of its inputs only.
    using Work = std::function<Apply()>;
    // Takes the inputs on the owner's thread and gives the work over them.
    using Snapshot = std::function<Work()>;

    explicit BackgroundUpdate(Snapshot snapshot, QObject* parent = nullptr);
    // Waits for a run under way; its result is not applied.
    ~BackgroundUpdate() override;

    void request();
    // True from a request until its result is applied.
    bool busy() const { return m_running; }

signals:
    // After each result is applied, when no further run is due.
    void settled();

private:
    void start();

    Snapshot m_snapshot;
    bool m_running = false;
    bool m_again = false;
    QThreadPool m_thread;
};

} // namespace lirafon
