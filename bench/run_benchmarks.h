// The main step of a Google Benchmark program: runs the chosen benchmarks and fails (exit status
// 1) when one of them reported an error, which the library itself only prints.
#pragma once

#include <benchmark/benchmark.h>

#include <vector>

namespace lirafon::bench {

class ErrorNotingReporter : public benchmark::ConsoleReporter {
public:
    bool failed = false;

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            failed = failed || run.error_occurred;
        ConsoleReporter::ReportRuns(runs);
    }
};

inline int runBenchmarks()
{
    ErrorNotingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.failed ? 1 : 0;
}

} // namespace lirafon::bench
