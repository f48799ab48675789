/*
 * Opens the connection on the first job, remembers a failed opening for later ones, and drains
 * posted jobs with their queued answers before the program ends.
 */
#include "sqlite_worker.h"

#include <QCoreApplication>
#include <QThread>

namespace lirafon {

SqliteWorker::SqliteWorker(Opener open) : m_open(std::move(open)), m_thread(QStringLiteral("sqlite"))
{
}

SqliteWorker::~SqliteWorker()
{
    m_thread.stop([this] { m_connection.reset(); });
}

bool SqliteWorker::settle(QDeadlineTimer deadline)
{
    for (;;) {
        // Read before the marker is posted, so a job added by the calls delivered below makes the
        // counts differ and starts another round.
        const quint64 posted = m_posted;
        // Behind every job posted so far; it does not open the connection.
        const QFuture<void> marker = m_thread.post([] {});
        while (!marker.isFinished()) {
            if (deadline.hasExpired())
                return false;
            QThread::msleep(1);
        }
        QCoreApplication::sendPostedEvents();
        if (m_posted == posted)
            return true;
    }
}

SqliteConnection& SqliteWorker::connection()
{
    if (!m_opened) {
        // Set before the attempt, so an opener that throws is not run a second time.
        m_opened = true;
        try {
            m_connection = m_open();
        } catch (...) {
            m_openFailure = std::current_exception();
        }
    }
    if (m_openFailure)
        std::rethrow_exception(m_openFailure);
    return *m_connection;
}

} // namespace lirafon
