#include "log.h"

#include "core/config/env.h"

#include <cstdio>

namespace lirafon {

void debugLog(const char* prefix, const QString& message)
{
    if (!Env::instance().debug)
        return;
    std::fprintf(stderr, "%s%s\n", prefix, message.toUtf8().constData());
    std::fflush(stderr);
}

} // namespace lirafon
