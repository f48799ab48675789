// Device music over 10,000 files: five seconds-long files made by ffmpeg (MP3, FLAC and M4A with a
// cover, Ogg Vorbis and Opus without) copied into 100 folders and retagged with TagLib, a third of
// the copies from the covered ones. Three sides index them in turns, each into a database of its
// own:
//   bare       - TagLib reads each file's tags, length and first picture in turn, and SQLite's own
//                calls insert the rows, 500 to a transaction;
//   in-process - DeviceScanner.scan with deviceTracksProvider watched, as the screen would;
//   page       - the same scan with the device-music screen shown in a window at 1280 x 800, timed
//                until the screen lists every file.
// 1. The first scan. Goals: the in-process scan at least 0.7 times the bare side's throughput; the
//    page's at most 1.5 times the in-process time.
// 2. A scan of the unchanged files, in process. Goal: at most 0.5 s.
// 3. The window's answers during the page's first scan and its unchanged rescan: a 10 ms timer on
//    the UI thread records the gaps between its ticks. Goals: p99 at most 16 ms, longest 50 ms.
// 4. The songs page of the device-music screen over those rows at 1280 x 800 (offscreen, software
//    renderer, 40 px a frame for 600 frames) against a bare ListView of as many rows, in turns.
//    Goal: p99 of the time between frames at most 16 ms; the ratio is reported.
// All of it runs on every core of the machine, then again pinned to two cores. Under ctest
// (LIRAFON_BENCH_SMOKE) it runs once, over 300 files and 30 frames. Every wait ends on the
// event it waits for, bounded only against a hang.
#include "../frame_scroll.h"
#include "../percentile.h"
#include "../page_view.h"
#include "../smoke.h"
#include "../two_cores.h"
#include "../../tests/app/services/device_music/tagged_audio.h"
#include "await.h"
#include "ui_gaps.h"

#include "bootstrap.h"
#include "core/state/clock_provider.h"
#include "core/state/record_list_model.h"
#include "core/state/root_providers.h"
#include "core/state/state.h"
#include "core/storage/download_db/download_db.h"
#include "core/storage/preference_store.h"
#include "core/theme/fonts.h"
#include "features/offline/offline_screen_state.h"
#include "services/device_music/device_music_holders.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTimer>

#include <sqlite3.h>
#include <taglib/attachedpictureframe.h>
#include <taglib/fileref.h>
#include <taglib/flacfile.h>
#include <taglib/id3v2tag.h>
#include <taglib/mp4file.h>
#include <taglib/mpegfile.h>
#include <taglib/tag.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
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

std::optional<TagLib::ByteVector> firstPicture(TagLib::File* file)
{
    if (auto* mpeg = dynamic_cast<TagLib::MPEG::File*>(file); mpeg && mpeg->ID3v2Tag()) {
        const TagLib::ID3v2::FrameList frames = mpeg->ID3v2Tag()->frameList("APIC");
        if (!frames.isEmpty())
            return static_cast<TagLib::ID3v2::AttachedPictureFrame*>(frames.front())->picture();
    }
    if (auto* flac = dynamic_cast<TagLib::FLAC::File*>(file); flac && !flac->pictureList().isEmpty())
        return flac->pictureList().front()->data();
    if (auto* mp4 = dynamic_cast<TagLib::MP4::File*>(file); mp4 && mp4->tag() && mp4->tag()->contains("covr")) {
        const TagLib::MP4::CoverArtList covers = mp4->tag()->item("covr").toCoverArtList();
        if (!covers.isEmpty())
            return covers.front().data();
    }
    return std::nullopt;
}

void sqliteDone(int status, sqlite3* db)
{
    if (status != SQLITE_OK && status != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(db));
}

void bindText(sqlite3_stmt* insert, int column, const TagLib::String& text)
{
    sqlite3_bind_text(insert, column, text.toCString(true), -1, SQLITE_TRANSIENT);
}

// The bare side: TagLib and SQLite's own calls, one file after another, 500 rows to a transaction.
double bareIndexSeconds(const QStringList& files, const QString& databaseFile)
{
    QElapsedTimer timer;
    timer.start();
    sqlite3* db = nullptr;
    sqliteDone(sqlite3_open(QFile::encodeName(databaseFile).constData(), &db), db);
    sqliteDone(sqlite3_exec(db,
                            "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                            "CREATE TABLE tracks (path TEXT PRIMARY KEY, title TEXT, artist TEXT, album TEXT, folder TEXT,"
                            " duration_ms INTEGER, size_bytes INTEGER, artwork BLOB, modified_at INTEGER)",
                            nullptr, nullptr, nullptr),
               db);
    sqlite3_stmt* insert = nullptr;
    sqliteDone(sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO tracks VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)", -1, &insert, nullptr), db);
    sqliteDone(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
    int inTransaction = 0;
    for (const QString& path : files) {
        const QByteArray name = QFile::encodeName(path);
        struct stat status {};
        if (::stat(name.constData(), &status) != 0)
            throw std::runtime_error("cannot stat " + name.toStdString());
        TagLib::FileRef file(name.constData(), true, TagLib::AudioProperties::Fast);
        if (file.isNull() || !file.tag())
            throw std::runtime_error("cannot read " + name.toStdString());
        const QByteArray folder = name.left(name.lastIndexOf('/'));
        sqlite3_bind_text(insert, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        bindText(insert, 2, file.tag()->title());
        bindText(insert, 3, file.tag()->artist());
        bindText(insert, 4, file.tag()->album());
        sqlite3_bind_text(insert, 5, folder.constData(), int(folder.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(insert, 6, file.audioProperties() ? file.audioProperties()->lengthInSeconds() * 1000LL : 0);
        sqlite3_bind_int64(insert, 7, status.st_size);
        if (const auto picture = firstPicture(file.file()))
            sqlite3_bind_blob(insert, 8, picture->data(), int(picture->size()), SQLITE_TRANSIENT);
        else
            sqlite3_bind_null(insert, 8);
        sqlite3_bind_int64(insert, 9, status.st_mtim.tv_sec);
        sqliteDone(sqlite3_step(insert), db);
        sqlite3_reset(insert);
        if (++inTransaction == kInsertBatch) {
            sqliteDone(sqlite3_exec(db, "COMMIT; BEGIN", nullptr, nullptr, nullptr), db);
            inTransaction = 0;
        }
    }
    sqliteDone(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    sqlite3_finalize(insert);
    sqlite3_close(db);
    return timer.nsecsElapsed() / 1e9;
}

// The client's database and preferences in a folder of their own, the music folder stored as the
// one to scan, and the holders over them.
struct ClientIndex {
    ClientIndex(const QString& music, const QString& folder)
        : db(std::make_shared<DownloadDb>(Clock::system(), folder + QStringLiteral("/lirafon_downloads.sqlite"))),
          preferences(std::make_shared<PreferenceStore>(folder + QStringLiteral("/preferences.json"))),
          container({prefsProvider.overrideWithValue(preferences), downloadDbProvider.overrideWithValue(db)})
    {
        preferences->setStringList(QStringLiteral("cv_scan_folders"), {music});
    }

    std::shared_ptr<DeviceScanner> scanner() { return container.read(deviceScannerProvider); }

    std::shared_ptr<DownloadDb> db;
    std::shared_ptr<PreferenceStore> preferences;
    ProviderContainer container;
};

double scanSeconds(DeviceScanner& scanner)
{
    QElapsedTimer timer;
    timer.start();
    test::await(scanner.scan(), kLongestWaitMs);
    return timer.nsecsElapsed() / 1e9;
}

// Runs the event loop until `done` holds, asking each time `sender` sends one of `wakers`.
template<class Sender, class... Signals>
void waitUntil(const Sender* sender, const std::function<bool()>& done, const char* what, Signals... wakers)
{
    if (done())
        return;
    QEventLoop loop;
    const auto check = [&] {
        if (done())
            loop.quit();
    };
    (QObject::connect(sender, wakers, &loop, check), ...);
    QTimer::singleShot(kLongestWaitMs, &loop, &QEventLoop::quit);
    loop.exec();
    if (!done())
        throw std::runtime_error(std::string("never happened: ") + what);
}

struct InProcessTurn {
    double first = 0;
    double rescan = 0;
};

// The first scan as the screen would follow it, without the screen, then the unchanged rescan.
InProcessTurn inProcess(const QString& music, const QString& folder)
{
    ClientIndex index(music, folder);
    const ProviderSubscription watched = index.container.observe(deviceTracksProvider, [] {});
    InProcessTurn turn;
    turn.first = scanSeconds(*index.scanner());
    const qsizetype indexed = test::await(index.db->allDeviceTracks(), kLongestWaitMs).size();
    if (indexed != kFiles)
        throw std::runtime_error("the scan indexed " + std::to_string(indexed) + " files of " + std::to_string(kFiles));
    turn.rescan = scanSeconds(*index.scanner());
    return turn;
}

struct PageTurn {
    double first = 0;
    std::vector<double> firstGaps;
    std::vector<double> rescanGaps;
};

// The first scan with the device-music screen shown, until the screen lists every file and the
// banner is gone, then the unchanged rescan, the UI thread's gaps recorded throughout each.
PageTurn throughPage(const QString& music, const QString& folder)
{
    ClientIndex index(music, folder);
    QQmlEngine engine;
    prepareQmlEngine(engine);
    attachContainer(engine, index.container);
    const std::unique_ptr<QQuickView> view = bench::pageView(engine, kScreenQml);
    if (!view)
        throw std::runtime_error("the device-music screen cannot be made");
    bool drawn = false;
    QObject::connect(view.get(), &QQuickWindow::frameSwapped, view.get(), [&drawn] { drawn = true; });
    view->show();
    waitUntil(view.get(), [&drawn] { return drawn; }, "a first frame", &QQuickWindow::frameSwapped);
    auto* state = qobject_cast<OfflineScreenState*>(view->rootObject()->property("screenState").value<QObject*>());
    if (!state)
        throw std::runtime_error("the device-music screen has no state");
    const auto settled = [state] { return !state->scanning() && state->visibleCount() == kFiles; };

    PageTurn turn;
    bench::UiGaps gaps;
    QElapsedTimer timer;
    gaps.start();
    timer.start();
    test::await(index.scanner()->scan(), kLongestWaitMs);
    waitUntil(state, settled, "every file listed on the screen", &OfflineScreenState::rowsChanged,
              &OfflineScreenState::progressChanged);
    turn.first = timer.nsecsElapsed() / 1e9;
    turn.firstGaps = gaps.stop();

    gaps.start();
    test::await(index.scanner()->scan(), kLongestWaitMs);
    waitUntil(state, settled, "the rescan's end on the screen", &OfflineScreenState::progressChanged);
    turn.rescanGaps = gaps.stop();
    return turn;
}

// The times between frames while the named list scrolls, in milliseconds.
std::vector<double> scroll(QQmlEngine& engine, const QByteArray& qml, const char* listName, const QVariantMap& properties = {})
{
    return bench::scrollPageList(engine, qml, listName, kFiles, QSize(1280, 800), properties, kWarmUpFrames, kFrames, kStep);
}

struct Spread {
    double least;
    double median;
    double most;
};

Spread spread(const std::vector<double>& values)
{
    return {*std::ranges::min_element(values), bench::percentile(values, 0.5), *std::ranges::max_element(values)};
}

void printSpread(const char* name, const std::vector<double>& values, const char* unit)
{
    const Spread figures = spread(values);
    std::printf("  %s: min %.3f, median %.3f, max %.3f %s\n", name, figures.least, figures.median, figures.most, unit);
}

// The p99 and longest gap of each run, as min / median / max over the runs.
void printGaps(const char* name, const std::vector<std::vector<double>>& runs)
{
    std::vector<double> p99;
    std::vector<double> longest;
    for (const std::vector<double>& gaps : runs) {
        p99.push_back(bench::percentile(gaps, 0.99));
        longest.push_back(*std::ranges::max_element(gaps));
    }
    std::printf("UI thread gaps during %s (10 ms ticks, %zu runs):\n", name, runs.size());
    printSpread("p99    ", p99, "ms (goal <= 16 ms)");
    printSpread("longest", longest, "ms (goal <= 50 ms)");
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
    const QString music = folder.filePath(QStringLiteral("music"));
    std::printf("%d files in %d folders made in %.1f s\n", kFiles, kFolders, making.elapsed() / 1000.0);

    std::vector<double> bare;
    std::vector<double> client;
    std::vector<double> rescans;
    std::vector<double> page;
    std::vector<std::vector<double>> firstGaps;
    std::vector<std::vector<double>> rescanGaps;
    try {
        for (int turn = 0; turn < kTurns; ++turn) {
            const QString sides = folder.filePath(QStringLiteral("turn-%1").arg(turn));
            for (const char* side : {"bare", "client", "page"})
                QDir().mkpath(sides + u'/' + QLatin1String(side));
            bare.push_back(bareIndexSeconds(files, sides + QStringLiteral("/bare/bare.sqlite")));
            const InProcessTurn inProcessTurn = inProcess(music, sides + QStringLiteral("/client"));
            client.push_back(inProcessTurn.first);
            rescans.push_back(inProcessTurn.rescan);
            PageTurn pageTurn = throughPage(music, sides + QStringLiteral("/page"));
            page.push_back(pageTurn.first);
            firstGaps.push_back(std::move(pageTurn.firstGaps));
            rescanGaps.push_back(std::move(pageTurn.rescanGaps));
        }
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        return 1;
    }
    std::vector<double> throughput;
    std::vector<double> pageRatio;
    for (size_t turn = 0; turn < client.size(); ++turn) {
        throughput.push_back(bare[turn] / client[turn]);
        pageRatio.push_back(page[turn] / client[turn]);
    }
    std::printf("first scan of %d files (%d turns, sides in turns):\n", kFiles, kTurns);
    printSpread("bare TagLib + SQLite      ", bare, "s");
    printSpread("in process                ", client, "s");
    printSpread("through the screen        ", page, "s");
    printSpread("throughput vs bare        ", throughput, "x (goal >= 0.7x)");
    printSpread("screen vs in process      ", pageRatio, "x (goal <= 1.5x)");
    printSpread("unchanged rescan, in process", rescans, "s (goal <= 0.5 s)");
    printGaps("the first scan through the screen", firstGaps);
    printGaps("the unchanged rescan through the screen", rescanGaps);

    // The scrolled rows, in an index of their own.
    const QString scrolled = folder.filePath(QStringLiteral("scroll"));
    QDir().mkpath(scrolled);
    ClientIndex index(music, scrolled);
    test::await(index.scanner()->scan(), kLongestWaitMs);
    QQmlEngine engine;
    prepareQmlEngine(engine);
    attachContainer(engine, index.container);
    RecordListModel<DeviceTrackRow> rows;
    rows.resetRecords(test::await(index.db->allDeviceTracks(), kLongestWaitMs));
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
    return bench::againOnTwoCores();
}
