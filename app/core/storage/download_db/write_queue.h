// The writes of the download database that were issued and have not started yet, and the number
// of every write issued so far. A change stream's query gives way while writes wait behind it, and
// knows by the numbers whether a write that has ended was already seen by the query it ran.
#pragma once

#include <QtGlobal>

#include <atomic>

namespace lirafon {

class WriteQueue {
public:
    // On the issuing thread, just before the write is posted: its number.
    qint64 issue()
    {
        m_waiting.fetch_add(1);
        return ++m_issued;
    }
    // On the database's thread, as a write starts.
    void started() { m_waiting.fetch_sub(1); }
    // From any thread.
    bool hasWaiting() const { return m_waiting.load() > 0; }
    // On the issuing thread: the number of the latest write issued, 0 before the first.
    qint64 issued() const { return m_issued; }

private:
    std::atomic<int> m_waiting{0};
    qint64 m_issued = 0;
};

} // namespace lirafon
