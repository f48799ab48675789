// The percentile the benchmarks report their times by.
#pragma once

#include <algorithm>
#include <vector>

namespace lirafon::bench {

// The value below which `share` of the times lie.
inline double percentile(std::vector<double> times, double share)
{
    std::sort(times.begin(), times.end());
    return times[std::min(times.size() - 1, size_t(share * double(times.size())))];
}

} // namespace lirafon::bench
