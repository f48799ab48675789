/*
 * Runs snapshot, work and apply in a cycle, with two flags deciding whether another round follows.
 */
#include "background_update.h"

#include <QtConcurrent>

#include <utility>

namespace lirafon {

BackgroundUpdate::BackgroundUpdate(Snapshot snapshot, QObject* parent)
    : QObject(parent), m_snapshot(std::move(snapshot))
{
    m_thread.setMaxThreadCount(1);
}

BackgroundUpdate::~BackgroundUpdate()
{
    m_thread.waitForDone();
}

void BackgroundUpdate::request()
{
    if (m_running)
        m_again = true;
    else
        start();
}

void BackgroundUpdate::start()
{
    m_running = true;
    m_again = false;
    // The snapshot is called here, before the pool gets its work; the context object brings the
    // continuation back to this object's thread.
    QtConcurrent::run(&m_thread, m_snapshot()).then(this, [this](Apply apply) {
        apply();
        if (m_again) {
            start();
            return;
        }
        m_running = false;
        emit settled();
    });
}

} // namespace lirafon
