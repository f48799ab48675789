// One SQLite connection on a thread of its own. Jobs run there one at a time, in the order they
// were posted; their results (or failures) come back as futures that a coroutine on the posting
// thread awaits. The connection opens with the first job; when opening fails, that job and every
// later one fail with the same error, and opening is never tried again.
#pragma once

#include "sqlite_connection.h"

#include "core/utils/worker_thread.h"

#include <QDeadlineTimer>

#include <atomic>
#include <exception>
#include <functional>
#include <memory>

namespace lirafon {

class SqliteWorker {
public:
    // `open` runs on the worker thread at the first job and gives the ready connection.
    using Opener = std::function<std::unique_ptr<SqliteConnection>()>;

    explicit SqliteWorker(Opener open);
    // Runs the jobs already posted, then closes the connection and ends the thread.
    ~SqliteWorker();
    SqliteWorker(const SqliteWorker&) = delete;
    SqliteWorker& operator=(const SqliteWorker&) = delete;

    template<class Job>
    auto post(Job job) -> QFuture<std::invoke_result_t<Job, SqliteConnection&>>
    {
        ++m_posted;
        return m_thread.post([this, job = std::move(job)]() mutable { return job(connection()); });
    }

    // For the end of the program, on the thread that posts the jobs, once its event loop has
    // ended: waits until every job posted has run and delivers the calling thread's queued calls,
    // again for the jobs those calls post, until none is left. An answer left queued would be
    // destroyed with the application object, inside a lock that its cancelled continuation then
    // asks for again. False when the deadline came first.
    bool settle(QDeadlineTimer deadline);

private:
    // On the worker thread: the open connection, or the failure of opening it.
    SqliteConnection& connection();

    Opener m_open;
    std::unique_ptr<SqliteConnection> m_connection;
    std::exception_ptr m_openFailure;
    bool m_opened = false;
    std::atomic<quint64> m_posted = 0;
    WorkerThread m_thread; // last, so that it stops before the connection goes
};

} // namespace lirafon
