// A thread of its own that runs jobs one at a time, in the order they were posted, and hands each
// result (or failure) back as a future that a coroutine on the posting thread awaits. Objects that
// must live on the thread are made there with a job and parented to context().
#pragma once

#include <QFuture>
#include <QObject>
#include <QPromise>
#include <QThread>

#include <exception>
#include <functional>
#include <memory>
#include <type_traits>

namespace lirafon {

class WorkerThread {
public:
    explicit WorkerThread(const QString& name);
    // Runs the jobs already posted, then `last` (on the thread), and ends the thread.
    void stop(std::function<void()> last = {});
    // Stops, if not stopped yet.
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // Runs `job` on the thread; its result or exception comes back through the future.
    template<class Job>
    auto post(Job job) -> QFuture<std::invoke_result_t<Job>>
    {
        using T = std::invoke_result_t<Job>;
        auto promise = std::make_shared<QPromise<T>>();
        QFuture<T> future = promise->future();
        promise->start();
        run([promise, job = std::move(job)]() mutable {
            try {
                if constexpr (std::is_void_v<T>)
                    job();
                else
                    promise->addResult(job());
            } catch (...) {
                promise->setException(std::current_exception());
            }
            promise->finish();
        });
        return future;
    }

    // Runs `job` on the thread, without a result.
    void run(std::function<void()> job);

    // The object that lives on the thread, for connections and parents.
    QObject* context() const { return m_context; }
    bool isCurrent() const { return QThread::currentThread() == &m_thread; }

private:
    QThread m_thread;
    QObject* m_context;
    bool m_stopped = false;
};

} // namespace lirafon
