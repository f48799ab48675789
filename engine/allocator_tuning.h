// Keeps the C allocator's share of resident memory bounded. glibc gives each busy thread an arena
// of its own (up to eight per core) and keeps what was freed for later: after a walk through many
// pages the program holds far more than its heap in use. With glibc only; elsewhere nothing.
#pragma once

#include <QObject>
#include <QTimer>

namespace lirafon {

// Limits the allocator's arenas made from then on: best before any thread but the main one starts.
void limitAllocatorArenas();

// While it lives, gives freed memory back to the system when the allocator holds much of it,
// checked every few seconds from the event loop, so only between pieces of work.
class IdleMemoryTrim : public QObject {
public:
    explicit IdleMemoryTrim(QObject* parent = nullptr);

private:
    void trimIfWorthIt();

    QTimer m_check;
};

} // namespace lirafon
