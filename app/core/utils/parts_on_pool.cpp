#include "parts_on_pool.h"

#include <QFuture>
#include <QList>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <atomic>

namespace lirafon {

namespace {

// A shorter list is handled in one go: its handling takes about as long as handing parts to other
// threads would.
constexpr qsizetype kSplitFrom = 1024;
// The elements of one part. Threads take the parts in turn, so that a thread the machine holds up
// (a busy machine runs other programs' threads) keeps back no more than the one part it holds.
constexpr qsizetype kPart = 256;

} // namespace

int partsFor(qsizetype length)
{
    if (length < kSplitFrom || QThreadPool::globalInstance()->maxThreadCount() < 2)
        return 1;
    return int((length + kPart - 1) / kPart);
}

void runInParts(qsizetype length, int parts, const std::function<void(int part, qsizetype begin, qsizetype end)>& runPart)
{
    const auto start = [length, parts](int part) { return length * part / parts; };
    std::atomic<int> next = 1;
    const auto takeParts = [&] {
        for (int part = next++; part < parts; part = next++)
            runPart(part, start(part), start(part + 1));
    };
    const int helpers = std::min(parts, QThreadPool::globalInstance()->maxThreadCount()) - 1;
    QList<QFuture<void>> others;
    others.reserve(helpers);
    for (int helper = 0; helper < helpers; ++helper)
        others.append(QtConcurrent::run(takeParts));
    runPart(0, 0, start(1));
    takeParts();
    // A helper that no pool thread has started yet runs here (waitForFinished takes it over) and
    // finds no part left.
    for (QFuture<void>& other : others)
        other.waitForFinished();
}

} // namespace lirafon
