// Holds the asynchronous builds of the holders under test until the test lets each one go on.
#pragma once

#include <QCoreApplication>
#include <QObject>

#include <memory>
#include <vector>

namespace lirafon::test {

class Gate : public QObject {
    Q_OBJECT

signals:
    void opened();
};

// One gate per build that waits, in the order the builds started.
inline std::vector<std::unique_ptr<Gate>> gates;

// A new gate for the build that is about to wait.
inline Gate* nextGate()
{
    return gates.emplace_back(std::make_unique<Gate>()).get();
}

// Lets the build-th waiting build go on; it resumes on the next turn of the event loop.
inline void openGate(std::size_t build)
{
    emit gates.at(build - 1)->opened();
    QCoreApplication::processEvents();
}

// Lets every build still waiting go on and end, so that none is left suspended (and leaked) when
// a test ends before opening its gate; a build of a holder that has gone has its result dropped.
inline void releaseGates()
{
    for (const auto& gate : gates)
        emit gate->opened();
    QCoreApplication::processEvents();
    gates.clear();
}

} // namespace lirafon::test
