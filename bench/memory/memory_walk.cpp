// Memory as a listener uses the client: signed in on home, then a track playing for 30 s with the
// full player open, then 100 pages one after another (posts, artists, playlists, terms, home,
// explore, search). After each step: resident memory (VmRSS), the bytes the C allocator holds in
// use and the freed bytes it keeps for reuse (mallinfo2). Offscreen, software renderer, the demo
// service. Goals: at most 100 MB signed in on home; no growth across pages once their pictures are
// cached.
//
//   bench_memory [--pages N]
#include "../smoke.h"
#include "demo_session.h"
#include "screenshooter.h"

#include <lirafon/identity.h>

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

#include <malloc.h>

#include <cstdio>
#include <cstdlib>

namespace {

struct Memory {
    double residentMb = 0;
    double inUseMb = 0;
    // Freed memory the allocator keeps for reuse. A trim gives the whole pages inside it back to
    // the system, yet they still count here.
    double freeInHeapMb = 0;
};

Memory measure()
{
    Memory memory;
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("VmRSS:"))
                memory.residentMb = line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
        }
    }
    const struct mallinfo2 heap = mallinfo2();
    memory.inUseMb = double(heap.uordblks + heap.hblkhd) / (1024.0 * 1024.0);
    memory.freeInHeapMb = double(heap.fordblks) / (1024.0 * 1024.0);
    return memory;
}

void report(const char* step, const Memory& memory)
{
    std::printf("%-28s resident %6.1f MB   in use %6.1f MB   free in the heap %5.1f MB\n", step, memory.residentMb,
                memory.inUseMb, memory.freeInHeapMb);
    std::fflush(stdout);
}

// The pages of the walk, in turn: each kind of page the demo has, with different records.
QString pageAt(int step)
{
    switch (step % 8) {
    case 0: return QStringLiteral("/post/%1").arg(1001 + step % 74);
    case 1: return QStringLiteral("/artist/%1").arg(101 + step % 78);
    case 2: return QStringLiteral("/playlist/%1").arg(1501 + step % 5);
    case 3: return QStringLiteral("/term/genre/%1").arg(201 + step % 4);
    case 4: return QStringLiteral("/home");
    case 5: return QStringLiteral("/explore");
    case 6: return QStringLiteral("/term/mood/%1").arg(301 + step % 4);
    default: return QStringLiteral("/search");
    }
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QUICK_BACKEND", "software");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dataRoot;
    isolateDataFolders(dataRoot.path());
    QCoreApplication::setOrganizationName(QStringLiteral(LIRAFON_COMPANY_NAME));
    QCoreApplication::setApplicationName(QStringLiteral(LIRAFON_PRODUCT_NAME));
    QGuiApplication application(argc, argv);
    const int pages = argc > 2 && QByteArray(argv[1]) == "--pages" ? std::max(1, std::atoi(argv[2]))
                                                                     : lirafon::bench::turns(100, 8);
    const int playMs = lirafon::bench::turns(30000, 1000);
    const int settleMs = lirafon::bench::turns(1500, 300);

    // Past the taste picker, which the demo account has not been through in a new data folder.
    if (!seedPreferences({QStringLiteral("cv_taste_done=true")})) {
        std::fprintf(stderr, "the preferences cannot be written\n");
        return 1;
    }
    DemoService demo;
    const auto site = demo.start(QStringLiteral(LIRAFON_FAKE_SERVICE));
    if (!site) {
        std::fprintf(stderr, "the demo service does not start\n");
        return 1;
    }
    qputenv("LIRAFON_SITE_URL", site->toUtf8());

    ScreenshotRequest request;
    request.size = QSize(1440, 900);
    request.appLibrary = QStringLiteral(LIRAFON_BIN_DIR "/data/app.so");
    request.assetsPath = QStringLiteral(LIRAFON_BIN_DIR "/data/app_assets");
    request.settleMs = settleMs;
    request.signIn = true;
    request.route = QStringLiteral("/home");
    Screenshooter client(request);
    QString error;
    if (!client.start(&error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    report("signed in on home", measure());

    if (!client.play({1001, 1, -1}, &error) || !client.goTo(QStringLiteral("/player"))) {
        std::fprintf(stderr, "the track does not play: %s\n", qPrintable(error));
        return 1;
    }
    QTest::qWait(playMs);
    report("playing, full player open", measure());

    Memory first;
    for (int step = 0; step < pages; ++step) {
        if (!client.goTo(pageAt(step))) {
            std::fprintf(stderr, "the client has no router\n");
            return 1;
        }
        QTest::qWait(settleMs);
        const Memory now = measure();
        if (step == 0)
            first = now;
        if (step == 0 || (step + 1) % 10 == 0 || step + 1 == pages)
            report(qPrintable(QStringLiteral("after %1 pages").arg(step + 1)), now);
    }
    const Memory last = measure();
    std::printf("growth over the walk: resident %+.1f MB, in use %+.1f MB\n", last.residentMb - first.residentMb,
                last.inUseMb - first.inUseMb);
    return 0;
}
