// How long a benchmark runs. Under ctest every benchmark runs once in a short smoke mode
// (LIRAFON_BENCH_SMOKE set): the fewest turns that still walk every path, no figure judged, so a
// benchmark that stops building or running fails the test run instead of rotting unseen.
#pragma once

#include <QtGlobal>

namespace lirafon::bench {

inline bool smokeRun()
{
    return qEnvironmentVariableIsSet("LIRAFON_BENCH_SMOKE");
}

// `full` for a measuring run, `smoke` for a smoke run.
inline int turns(int full, int smoke = 1)
{
    return smokeRun() ? smoke : full;
}

} // namespace lirafon::bench
