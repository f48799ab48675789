// Start-up of the client against a bare Qt Quick window, side by side: time from process start to
// the first swapped frame that shows what a person is to see (the client's splash with its
// word-mark, the bare window's text), and resident memory 3 s later, with the default renderer and
// with Qt's software renderer; and how many of the client's starts swapped a frame without the
// splash's content before it (goal: none). Run under a display (xvfb-run).
//
//   bench_startup [--runs N]
#include "../two_cores.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

struct Sample {
    double firstFrameMs = 0;
    double residentMb = 0;
    // Frames swapped before the first with content.
    int blankFrames = 0;
};

double residentMegabytes(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0;
}

Sample measure(const QString& program, const QProcessEnvironment& environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer clock;
    clock.start();
    process.start(program, {});
    Sample sample;
    while (sample.firstFrameMs <= 0 && (process.canReadLine() || process.waitForReadyRead(30000))) {
        while (process.canReadLine()) {
            const QByteArray line = process.readLine().trimmed();
            if (line == "blank-frame") {
                ++sample.blankFrames;
            } else if (line == "first-frame") {
                sample.firstFrameMs = double(clock.nsecsElapsed()) / 1e6;
                break;
            }
        }
    }
    QThread::sleep(3);
    sample.residentMb = residentMegabytes(process.processId());
    process.terminate();
    if (!process.waitForFinished(5000))
        process.kill();
    return sample;
}

Sample median(std::vector<Sample> samples)
{
    const auto middle = [&](auto field) {
        std::sort(samples.begin(), samples.end(), [&](const Sample& a, const Sample& b) { return a.*field < b.*field; });
        return samples[samples.size() / 2].*field;
    };
    return {middle(&Sample::firstFrameMs), middle(&Sample::residentMb), 0};
}

// The spread of the first frames, since one start on a busy machine can be far from the others.
QByteArray firstFrameSpread(const std::vector<Sample>& samples)
{
    const auto [fastest, slowest] = std::minmax_element(samples.begin(), samples.end(), [](const Sample& a, const Sample& b) {
        return a.firstFrameMs < b.firstFrameMs;
    });
    return QByteArray::number(fastest->firstFrameMs, 'f', 0) + " to " + QByteArray::number(slowest->firstFrameMs, 'f', 0) + " ms";
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const int runs = argc > 2 && QByteArray(argv[1]) == "--runs" ? std::max(1, atoi(argv[2])) : 5;

    // The user's own folders stay out of it: a download database in the Documents folder, for
    // one, would be read at start-up.
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* variable : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        environment.insert(QString::fromLatin1(variable), home.path());
    environment.insert(QStringLiteral("LIRAFON_REPORT_FIRST_FRAME"), QStringLiteral("1"));
    // The client's service takes its requests and never answers them, so the client starts on its
    // splash page as it does for a user, whose first answer comes long after the first frame, and
    // not on the view of an unreachable service that this machine's network might give it before.
    QTcpServer silentService;
    if (!silentService.listen(QHostAddress::LocalHost)) {
        std::fprintf(stderr, "no local port for the client's service\n");
        return 1;
    }
    environment.insert(QStringLiteral("LIRAFON_SITE_URL"), QStringLiteral("http://127.0.0.1:%1").arg(silentService.serverPort()));

    const std::pair<const char*, const char*> renderers[] = {{"default renderer", nullptr}, {"software renderer", "software"}};
    std::printf("%-36s %14s %14s\n", "median of runs", "first frame", "memory at +3s");
    for (const auto& [label, backend] : renderers) {
        QProcessEnvironment rendererEnvironment = environment;
        if (backend)
            rendererEnvironment.insert(QStringLiteral("QT_QUICK_BACKEND"), QString::fromLatin1(backend));
        std::vector<Sample> client;
        std::vector<Sample> bare;
        for (int run = 0; run < runs; ++run) { // alternating, so both see the same machine state
            bare.push_back(measure(QStringLiteral(BARE_WINDOW), rendererEnvironment));
            client.push_back(measure(QStringLiteral(LIRAFON_BIN_DIR "/lirafon_app"), rendererEnvironment));
            if (bare.back().firstFrameMs <= 0 || client.back().firstFrameMs <= 0) {
                std::fprintf(stderr, "a window reported no first frame (%s)\n", label);
                return 1;
            }
        }
        const Sample c = median(client);
        const Sample b = median(bare);
        const auto blankStarts = std::count_if(client.begin(), client.end(), [](const Sample& sample) { return sample.blankFrames > 0; });
        std::printf("%s\n", label);
        std::printf("  %-34s %11.0f ms %11.1f MB   first frames %s\n", "bare Qt Quick window", b.firstFrameMs, b.residentMb,
                    firstFrameSpread(bare).constData());
        std::printf("  %-34s %11.0f ms %11.1f MB   first frames %s\n", "client", c.firstFrameMs, c.residentMb,
                    firstFrameSpread(client).constData());
        std::printf("  %-34s %13.2fx %13.2fx (goal: at most 1.3x)\n", "client / bare", c.firstFrameMs / b.firstFrameMs,
                    c.residentMb / b.residentMb);
        std::printf("  client starts with a blank frame first: %lld of %d (goal: none)\n", static_cast<long long>(blankStarts), runs);
    }
    return lirafon::bench::againOnTwoCores();
}
