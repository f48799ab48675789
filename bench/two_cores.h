// A listener's laptop may have two cores: a benchmark prints its figures on all of this machine's
// cores, then runs again pinned to two and prints them again.
#pragma once

#include "smoke.h"

#include <QCoreApplication>
#include <QProcess>

#include <sched.h>

#include <cstdio>
#include <thread>

namespace lirafon::bench {

inline constexpr char kPinnedVariable[] = "LIRAFON_BENCH_TWO_CORES";

// Runs this program again, with its arguments, on the machine's first two cores, its output going
// to this one's after a heading; its exit status. Nothing to do (0) in a smoke run, in the pinned
// run itself and on a machine of two cores or fewer.
inline int againOnTwoCores()
{
    if (smokeRun() || qEnvironmentVariableIsSet(kPinnedVariable) || std::thread::hardware_concurrency() <= 2)
        return 0;
    std::printf("\npinned to two cores (0 and 1):\n");
    std::fflush(stdout);
    QProcess pinned;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kPinnedVariable), QStringLiteral("1"));
    pinned.setProcessEnvironment(environment);
    pinned.setProcessChannelMode(QProcess::ForwardedChannels);
    pinned.setChildProcessModifier([] {
        cpu_set_t cores;
        CPU_ZERO(&cores);
        CPU_SET(0, &cores);
        CPU_SET(1, &cores);
        sched_setaffinity(0, sizeof cores, &cores);
    });
    pinned.start(QCoreApplication::applicationFilePath(), QCoreApplication::arguments().mid(1));
    if (!pinned.waitForFinished(-1) || pinned.exitStatus() != QProcess::NormalExit) {
        std::fprintf(stderr, "the run pinned to two cores did not end well\n");
        return 1;
    }
    return pinned.exitCode();
}

} // namespace lirafon::bench
