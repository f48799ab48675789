#include "worker_thread.h"

#include <QMetaObject>

namespace lirafon {

WorkerThread::WorkerThread(const QString& name) : m_context(new QObject)
{
    m_thread.setObjectName(name);
    m_context->moveToThread(&m_thread);
    // The context, and what it parents, go on the thread once it has ended.
    QObject::connect(&m_thread, &QThread::finished, m_context, &QObject::deleteLater);
    m_thread.start();
}

WorkerThread::~WorkerThread()
{
    stop();
}

void WorkerThread::stop(std::function<void()> last)
{
    if (m_stopped)
        return;
    m_stopped = true;
    // Queued behind every job posted so far, so that none is dropped half way.
    QMetaObject::invokeMethod(m_context, [this, last = std::move(last)] {
        if (last)
            last();
        m_thread.quit();
    }, Qt::QueuedConnection);
    m_thread.wait();
}

void WorkerThread::run(std::function<void()> job)
{
    QMetaObject::invokeMethod(m_context, std::move(job), Qt::QueuedConnection);
}

} // namespace lirafon
