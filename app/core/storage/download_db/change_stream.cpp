#include "change_stream.h"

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

ChangeStreamBase::ChangeStreamBase(std::shared_ptr<SqliteWorker> worker, StreamTrigger trigger)
    : m_worker(std::move(worker)), m_trigger(std::move(trigger))
{
}

void ChangeStreamBase::invalidate()
{
    if (m_running) {
        m_stale = true;
        return;
    }
    m_running = true;
    runQuery();
}

void ChangeStreamBase::answered(std::exception_ptr error)
{
    m_error = std::move(error);
    m_running = false;
    emit changed();
    if (m_stale) {
        m_stale = false;
        invalidate();
    }
}

} // namespace lirafon
