// Device music over 10,000 files: five seconds-long files made by ffmpeg (MP3, FLAC and M4A with a
// cover, Ogg Vorbis and Opus without) copied into 100 folders and retagged with TagLib, a third of
// the copies from the covered ones.
// 1. The first scan through DeviceScanner.scan with deviceTracksProvider watched, against a bare
//    loop in the same run: the tags and picture of each file read in turn, the rows inserted in
//    transactions of 500. Goal: the scan at least 0.7 times the loop's throughput.
// 2. A scan of the unchanged files. Goal: at most 0.5 s.
// 3. The songs page of the device-music screen over those rows at 1280 x 800 (offscreen, software
//    renderer, 40 px a frame for 600 frames) against a bare ListView of as many rows, in turns.
//    Goal: p99 of the time between frames at most 16 ms; the ratio is reported.
// Under ctest (LIRAFON_BENCH_SMOKE) it runs over 300 files and 30 frames. Every wait is bounded.
#include "../frame_scroll.h"
#include "../percentile.h"
#include "../page_view.h"
#include "../smoke.h"
#include "../../tests/app/services/device_music/tagged_audio.h"
#include "await.h"

#include "bootstrap.h"
#include "core/state/clock_provider.h"
#include "core/state/record_list_model.h"
#include "core/state/root_providers.h"
#include "core/state/state.h"
#include "core/storage/download_db/download_db.h"
#include "core/storage/preference_store.h"
#include "core/theme/fonts.h"
#include "services/device_music/device_music_holders.h"
#include "services/device_music/device_paths.h"
#include "services/device_music/tag_reader.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>

#include <taglib/fileref.h>
#include <taglib/tag.h>

#include <cstdio>
#include <memory>
#include <vector>

using namespace lirafon;

namespace {

const int kFiles = bench::turns(10000, 300);
constexpr int kFolders = 100;
constexpr int kInsertBatch = 500;
const int kFrames = bench::turns(600, 30);
constexpr int kWarmUpFrames = 20;
constexpr double kStep = 40;
const int kTurns = bench::turns(3);
// A scan, a page's rows or a frame that takes longer than this ends the run instead of hanging it.
constexpr int kLongestWaitMs = 300000;

constexpr char kScreenQml[] = R"(
import QtQuick
import Lirafon.Offline
OfflineScreen {}
)";

// The bases, covered ones first, then the copies in their folders.
QStringList makeFiles(const QString& root)
{
    const QString cover = root + QStringLiteral("/cover.jpg");
    test::writeCoverPicture(cover, QStringLiteral("teal"));
    const QStringList covered{QStringLiteral("base.mp3"), QStringLiteral("base.flac"), QStringLiteral("base.m4a")};
    const QStringList bare{QStringLiteral("base.ogg"), QStringLiteral("base.opus")};
    for (const QString& name : covered)
        test::writeTaggedAudio(root + u'/' + name, {QStringLiteral("base"), {}, {}, {}}, cover);
    for (const QString& name : bare)
        test::writeTaggedAudio(root + u'/' + name, {QStringLiteral("base"), {}, {}, {}});

    QStringList files;
    for (int n = 0; n < kFiles; ++n) {
        const QString base = n % 3 == 0 ? covered.at((n / 3) % 3) : bare.at(n % 2);
        const QString folder = root + QStringLiteral("/music/folder-%1").arg(n % kFolders, 3, 10, QLatin1Char('0'));
        QDir().mkpath(folder);
        const QString path = folder + QStringLiteral("/track-%1.%2").arg(n).arg(QFileInfo(base).suffix());
        if (!QFile::copy(root + u'/' + base, path))
            throw std::runtime_error("cannot copy " + path.toStdString());
        TagLib::FileRef file(QFile::encodeName(path).constData());
        file.tag()->setTitle(TagLib::String(QStringLiteral("آهنگ شمارهٔ %1").arg(n).toStdString(), TagLib::String::UTF8));
        file.tag()->setArtist(TagLib::String(QStringLiteral("Artist %1").arg(n % 50).toStdString(), TagLib::String::UTF8));
        file.tag()->setAlbum(TagLib::String(QStringLiteral("Album %1").arg(n % 200).toStdString(), TagLib::String::UTF8));
        file.save();
        files.append(path);
    }
    return files;
}

// The bare loop: each file's tags and picture read in turn, the rows inserted 500 to a transaction.
double bareIndexSeconds(const QStringList& files, DownloadDb& db)
{
    QElapsedTimer timer;
    timer.start();
    QList<DeviceTracksCompanion> batch;
    for (const QString& path : files) {
        const AudioTags tags = readAudioTags(path);
        const QFileInfo info(path);
        DeviceTracksCompanion row;
        row.path = path;
        row.title = tags.title;
        row.artist = tags.artist;
        row.album = tags.album;
        row.folder = device_paths::folderOf(path);
        row.durationMs = qint64(tags.seconds.value_or(0)) * 1000;
        row.sizeBytes = info.size();
        row.artwork = tags.picture;
        row.modifiedAt = std::optional(info.lastModified());
        batch.append(row);
        if (batch.size() == kInsertBatch)
            test::await(db.upsertDeviceTracks(std::exchange(batch, {})), kLongestWaitMs);
    }
    if (!batch.isEmpty())
        test::await(db.upsertDeviceTracks(batch), kLongestWaitMs);
    return timer.nsecsElapsed() / 1e9;
}

double scanSeconds(DeviceScanner& scanner)
{
    QElapsedTimer timer;
    timer.start();
    test::await(scanner.scan(), kLongestWaitMs);
    return timer.nsecsElapsed() / 1e9;
}

// The times between frames while the named list scrolls, in milliseconds.
std::vector<double> scroll(QQmlEngine& engine, const QByteArray& qml, const char* listName, const QVariantMap& properties = {})
{
    return bench::scrollPageList(engine, qml, listName, kFiles, QSize(1280, 800), properties, kWarmUpFrames, kFrames, kStep);
}

} // namespace

int main(int argc, char** argv)
{
    bench::useSoftwareFrames();
    QGuiApplication application(argc, argv);
    loadBundledFonts(QStringLiteral(LIRAFON_ASSETS_DIR));

    QTemporaryDir folder;
    QElapsedTimer making;
    making.start();
    const QStringList files = makeFiles(folder.path());
    std::printf("%d files in %d folders made in %.1f s\n", kFiles, kFolders, making.elapsed() / 1000.0);

    // The bare loop into a database of its own.
    DownloadDb bareDb(Clock::system(), folder.filePath(QStringLiteral("bare.sqlite")));
    const double bare = bareIndexSeconds(files, bareDb);

    auto db = std::make_shared<DownloadDb>(Clock::system(), folder.filePath(QStringLiteral("lirafon_downloads.sqlite")));
    auto preferences = std::make_shared<PreferenceStore>(folder.filePath(QStringLiteral("preferences.json")));
    preferences->setStringList(QStringLiteral("cv_scan_folders"), {folder.filePath(QStringLiteral("music"))});
    ProviderContainer container({prefsProvider.overrideWithValue(preferences), downloadDbProvider.overrideWithValue(db)});
    // As the screen would: the index followed while the scan writes it.
    ProviderSubscription watched = container.observe(deviceTracksProvider, [] {});
    const std::shared_ptr<DeviceScanner> scanner = container.read(deviceScannerProvider);
    const double first = scanSeconds(*scanner);
    const qsizetype indexed = test::await(db->allDeviceTracks(), kLongestWaitMs).size();
    std::vector<double> rescans;
    for (int turn = 0; turn < kTurns; ++turn)
        rescans.push_back(scanSeconds(*scanner));
    std::printf("first scan: %.3f s (%lld rows), bare loop: %.3f s; throughput ratio %.2fx (goal >= 0.7x)\n", first,
                static_cast<long long>(indexed), bare, bare / first);
    std::printf("unchanged rescan: best %.3f s, worst %.3f s (goal <= 0.5 s)\n", *std::ranges::min_element(rescans),
                *std::ranges::max_element(rescans));
    if (indexed != kFiles) {
        std::fprintf(stderr, "the scan indexed %lld files of %d\n", static_cast<long long>(indexed), kFiles);
        return 1;
    }

    QQmlEngine engine;
    prepareQmlEngine(engine);
    attachContainer(engine, container);
    RecordListModel<DeviceTrackRow> rows;
    rows.resetRecords(container.read(filteredDeviceTracksProvider));
    const QVariantMap bareRows{{QStringLiteral("rows"), QVariant::fromValue(static_cast<QAbstractItemModel*>(&rows))}};
    std::vector<double> screen;
    std::vector<double> bareList;
    for (int turn = 0; turn < kTurns; ++turn) {
        const std::vector<double> screenTimes = scroll(engine, kScreenQml, "offlineSongsList");
        const std::vector<double> bareTimes = scroll(engine, bench::bareRowListQml(64, 46, "artist"), "list", bareRows);
        if (screenTimes.empty() || bareTimes.empty())
            return 1;
        screen.insert(screen.end(), screenTimes.begin(), screenTimes.end());
        bareList.insert(bareList.end(), bareTimes.begin(), bareTimes.end());
    }
    std::printf("songs page at 1280 x 800: %zu frames per list (%d turns of %d, 40 px each)\n", screen.size(), kTurns, kFrames);
    std::printf("  device-music screen: median %.2f ms, p99 %.2f ms\n", bench::percentile(screen, 0.5), bench::percentile(screen, 0.99));
    std::printf("  bare list view:      median %.2f ms, p99 %.2f ms\n", bench::percentile(bareList, 0.5),
                bench::percentile(bareList, 0.99));
    std::printf("  ratio: median %.2fx, p99 %.2fx (goal: p99 <= 16 ms)\n",
                bench::percentile(screen, 0.5) / bench::percentile(bareList, 0.5),
                bench::percentile(screen, 0.99) / bench::percentile(bareList, 0.99));
    return 0;
}
