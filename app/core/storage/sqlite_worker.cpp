#include "sqlite_worker.h"

namespace lirafon {

SqliteWorker::SqliteWorker(Opener open) : m_open(std::move(open)), m_thread(QStringLiteral("sqlite"))
{
}

SqliteWorker::~SqliteWorker()
{
    m_thread.stop([this] { m_connection.reset(); });
}

SqliteConnection& SqliteWorker::connection()
{
    if (!m_opened) {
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
