#include "allocator_tuning.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <chrono>

namespace lirafon {

namespace {

using namespace std::chrono_literals;

constexpr auto kCheckInterval = 5s;
// Freed memory the allocator may keep: below this a trim gains too little for its walk of the heap.
constexpr size_t kKeptFreeBytes = 8 * 1024 * 1024;
constexpr int kArenas = 2;

} // namespace

void limitAllocatorArenas()
{
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, kArenas);
#endif
}

IdleMemoryTrim::IdleMemoryTrim(QObject* parent)
    : QObject(parent)
{
#if defined(__GLIBC__)
    m_check.setTimerType(Qt::VeryCoarseTimer);
    connect(&m_check, &QTimer::timeout, this, &IdleMemoryTrim::trimIfWorthIt);
    m_check.start(kCheckInterval);
#endif
}

void IdleMemoryTrim::trimIfWorthIt()
{
#if defined(__GLIBC__)
    const struct mallinfo2 heap = mallinfo2();
    if (heap.fordblks > kKeptFreeBytes)
        malloc_trim(0);
#endif
}

} // namespace lirafon
