// For the tests that kill a program with SIGKILL at random moments and start it again: where the
// moments come from, and a kill that falls inside the program's next write.
#pragma once

#include <QProcess>
#include <QRandomGenerator>
#include <QThread>

#include <functional>

namespace lirafon::test {

// The moments come from LIRAFON_KILL_SEED when it is set, so that a failing run can be repeated,
// else from a fresh seed; the seed is printed either way.
inline QRandomGenerator killMoments()
{
    bool given = false;
    const quint32 seed = quint32(qEnvironmentVariableIntValue("LIRAFON_KILL_SEED", &given));
    const quint32 used = given ? seed : QRandomGenerator::global()->generate();
    qInfo("LIRAFON_KILL_SEED=%u", used);
    return QRandomGenerator(used);
}

// Reads the program's lines until `lines` of them have come (or it ends), waits up to
// `pauseMicroseconds` more, so that the kill falls somewhere inside its next write, and kills it.
// `onLine` sees every line, those still unread at the kill too. False when it did not end.
inline bool killAfterLines(QProcess& program, int lines, quint32 pauseMicroseconds, QRandomGenerator& moments,
                           const std::function<void(const QByteArray&)>& onLine)
{
    int seen = 0;
    while (seen < lines && program.state() == QProcess::Running) {
        if (!program.canReadLine() && !program.waitForReadyRead(30000))
            break;
        while (program.canReadLine()) {
            onLine(program.readLine());
            ++seen;
        }
    }
    QThread::usleep(moments.bounded(0u, pauseMicroseconds));
    program.kill();
    if (!program.waitForFinished(30000))
        return false;
    for (const QByteArray& line : program.readAllStandardOutput().split('\n'))
        onLine(line);
    return true;
}

} // namespace lirafon::test
