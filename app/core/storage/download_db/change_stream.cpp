/*
 * Decides by write numbers when a stream's query runs again. invalidate() raises m_changed,
 * start() sets m_seen, and a run is due while m_changed is the higher. Each run ends in answered()
 * or gaveWay(), where the next may start.
 */
#include "change_stream.h"

#include <algorithm>

namespace lirafon {

TableChange& TableChange::operator|=(const TableChange& other)
{
    downloads = downloads || other.downloads;
    anyStatus = anyStatus || other.anyStatus;
    statuses.unite(other.statuses);
    folders = folders || other.folders;
    deviceTracks = deviceTracks || other.deviceTracks;
    return *this;
}

bool StreamTrigger::firedBy(const TableChange& change) const
{
    switch (table) {
    case Table::downloads:
        return change.downloads && (!statuses || change.anyStatus || statuses->intersects(change.statuses));
    case Table::folders:
        return change.folders;
    case Table::deviceTracks:
        return change.deviceTracks;
    }
    return false;
}

ChangeStreamBase::ChangeStreamBase(std::shared_ptr<SqliteWorker> worker, std::shared_ptr<WriteQueue> writes,
                                   StreamTrigger trigger)
    : m_worker(std::move(worker)), m_writes(std::move(writes)), m_trigger(std::move(trigger))
{
}

void ChangeStreamBase::invalidate(qint64 write)
{
    m_changed = std::max(m_changed, write);
    // With m_seen at 5, write 4 starts nothing; write 6 does, or waits for answered() if a run is
    // under way.
    if (!m_running && m_changed > m_seen)
        start();
}

void ChangeStreamBase::start()
{
    m_running = true;
    // Read before the query is posted, so a write issued later has a higher number and counts as
    // unseen.
    m_seen = m_writes->issued();
    runQuery();
}

void ChangeStreamBase::answered(std::exception_ptr error)
{
    m_error = std::move(error);
    m_running = false;
    m_gaveWayInARow = 0;
    emit changed();
    if (m_changed > m_seen)
        start();
}

void ChangeStreamBase::gaveWay()
{
    // Nothing is emitted and m_running stays true, so listeners keep the earlier result.
    ++m_gaveWayInARow;
    start();
}

} // namespace lirafon
