/*
 * One atomic switch, off at start, gates the lines for the whole process; relaxed order is enough
 * because no other data is published through it.
 */
#include "log.h"

#include <atomic>
#include <cstdio>

namespace lirafon {

namespace {

std::atomic_bool debugLogging = false;

} // namespace

void debugLog(const char* prefix, const QString& message)
{
    if (!isDebugLogging())
        return;
    std::fprintf(stderr, "%s%s\n", prefix, message.toUtf8().constData());
    std::fflush(stderr);
}

bool isDebugLogging()
{
    return debugLogging.load(std::memory_order_relaxed);
}

void setDebugLogging(bool on)
{
    debugLogging.store(on, std::memory_order_relaxed);
}

} // namespace lirafon
