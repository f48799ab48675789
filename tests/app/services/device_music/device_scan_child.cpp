// The program the scan kill test kills: scans one folder into a database file, saying "scanning"
// when it starts, "taken <n>" at each progress of the indexing and "done" when the scan has ended.
#include "core/storage/download_db/download_db.h"
#include "core/storage/preference_store.h"
#include "services/device_music/device_scanner.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>

using namespace lirafon;

namespace {

QCoro::Task<> scanOnce(DeviceScanner* scanner, QString folder)
{
    auto adding = scanner->addFolder(folder);
    co_await adding;
    std::puts("scanning");
    std::fflush(stdout);
    auto scanning = scanner->scan();
    co_await scanning;
    std::puts("done");
    std::fflush(stdout);
    QCoreApplication::exit(0);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 4)
        return 2;
    const auto db = std::make_shared<DownloadDb>(Clock::system(), QString::fromLocal8Bit(argv[1]));
    DeviceScanner scanner(db, std::make_shared<PreferenceStore>(QString::fromLocal8Bit(argv[2])));
    const QString folder = QString::fromLocal8Bit(argv[3]);
    QObject::connect(&scanner, &DeviceScanner::progress, &app, [](const ScanProgress& progress) {
        if (progress.scanning && progress.done > 0) {
            std::printf("taken %d\n", progress.done);
            std::fflush(stdout);
        }
    });
    QTimer::singleShot(0, &app, [&scanner, folder] { scanOnce(&scanner, folder); });
    return app.exec();
}
