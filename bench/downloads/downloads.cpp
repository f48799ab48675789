// What the download service costs against bare transfers of the same files from the local fake
// service, and what a very large file costs in memory.
//
// Throughput: 100 downloads of generated 8 MB files. A client turn asks for 100 tracks of the demo
// catalog through DownloadService::enqueue at once (the service's own authorisation, row, task) and
// ends when all their rows are finished with their files placed; the files and rows go again after
// each turn, outside the clock. A bare turn fetches the same files with plain QNetworkAccessManager
// GETs written to files. Both run two transfers at a time; the turns alternate, so that a busy
// machine slows both alike. Printed: the median turn of each and their ratio (goal at most 1.2).
//
// Memory: one 1 GB file through the service, then through a bare GET written to disk; the
// resident size is sampled every 100 ms and compared with its value at 5 % of the transfer (goal:
// the service's stays within 16 MB of it).
//
//   bench_downloads [--skip-large]
//
// Every wait is bounded: a download that does not finish within two minutes ends the run.
#include "../smoke.h"
#include "api_session.h"
#include "await.h"
#include "fake_service_process.h"

#include "core/storage/download_db/download_db.h"
#include "services/download/download_service.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace lirafon;

namespace {

const int kTurns = bench::turns(5, 2);
const int kPerTurn = bench::turns(100, 2);
constexpr qint64 kFileBytes = 8 * 1024 * 1024;
constexpr qint64 kLargeBytes = qint64(1024) * 1024 * 1024;
constexpr int kWaitMs = 120000;
const QStringList kQualities{QStringLiteral("low"), QStringLiteral("middle"), QStringLiteral("high"), QStringLiteral("max")};

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values[values.size() / 2];
}

qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toLongLong() * sysconf(_SC_PAGESIZE);
}

void writeRandom(const QString& path, qint64 size, quint32 seed)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    QRandomGenerator random(seed);
    QByteArray block(4 * 1024 * 1024, Qt::Uninitialized);
    for (qint64 written = 0; written < size; written += block.size()) {
        random.fillRange(reinterpret_cast<quint32*>(block.data()), block.size() / 4);
        file.write(block.constData(), std::min<qint64>(block.size(), size - written));
    }
}

// A demo catalog track a signed-in listener may download, with the qualities it offers (the
// service's ladder when it names none).
struct DownloadableTrack {
    TrackLight track;
    QStringList qualities;
};

QList<DownloadableTrack> downloadableTracks()
{
    QFile file(QStringLiteral(LIRAFON_DEMO_FIXTURES "/catalog.json"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read the demo catalog");
    QList<DownloadableTrack> tracks;
    const QJsonArray posts = QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("posts")).toArray();
    for (const QJsonValue& post : posts) {
        const QJsonArray items = post[QStringLiteral("tracks")].toArray();
        for (qsizetype index = 0; index < items.size(); ++index) {
            if (items[index][QStringLiteral("locked")].toBool() || items[index][QStringLiteral("gated")].toBool())
                continue;
            DownloadableTrack downloadable;
            downloadable.track.postId = post[QStringLiteral("id")].toInteger();
            downloadable.track.trackIndex = index;
            downloadable.track.title = items[index][QStringLiteral("title")].toString();
            const QJsonValue offered = items[index][QStringLiteral("qualities")];
            downloadable.qualities = offered.isArray() ? offered.toVariant().toStringList() : kQualities;
            tracks.append(downloadable);
        }
    }
    return tracks;
}

// The service answers a track's authorisation with /media/download/<post>-<index>-<quality><ext>
// for one of the qualities the track offers, and serves the media folder's file of that name (a
// missing one it answers with a tone it makes there and then): every offered quality's name, and
// the plain GET's, lead to the same file.
void serveTrackFile(const QString& downloadFolder, const DownloadableTrack& downloadable, const QString& file)
{
    QStringList qualities = downloadable.qualities;
    qualities.append(QStringLiteral("max"));
    qualities.removeDuplicates();
    for (const QString& quality : qualities) {
        const QString extension = quality == u"high" || quality == u"max" ? QStringLiteral(".flac") : QStringLiteral(".mp3");
        QFile::link(file, QStringLiteral("%1/%2-%3-%4%5")
                              .arg(downloadFolder)
                              .arg(downloadable.track.postId)
                              .arg(downloadable.track.trackIndex)
                              .arg(quality, extension));
    }
}

QString bareName(const TrackLight& track)
{
    return QStringLiteral("%1-%2-max.flac").arg(track.postId).arg(track.trackIndex);
}

// Runs the loop until `loop` quits, ending the run if that takes longer than a download may.
void execBounded(QEventLoop& loop, const char* what)
{
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, [what] { qFatal("%s did not finish within %d s", what, kWaitMs / 1000); });
    deadline.start(kWaitMs);
    loop.exec();
}

// Waits until the rows of these tracks are all finished.
void waitForFinished(DownloadDb& db, const QList<DownloadableTrack>& tracks)
{
    const auto finished = db.watchByStatus({DownloadStatus::completed});
    QEventLoop loop;
    QObject context;
    finished->listen(&context, [&](const QList<DownloadRow>& rows) {
        int done = 0;
        for (const DownloadRow& row : rows) {
            done += std::any_of(tracks.cbegin(), tracks.cend(), [&row](const DownloadableTrack& downloadable) {
                return downloadable.track.postId == row.postId && downloadable.track.trackIndex == row.trackIndex;
            });
        }
        if (done == tracks.size())
            loop.quit();
    });
    execBounded(loop, "a turn of downloads");
}

struct Rig {
    QTemporaryDir folder;
    std::unique_ptr<test::FakeServiceProcess> service;
    std::shared_ptr<ApiClient> client;
    std::shared_ptr<DownloadDb> db;
    std::shared_ptr<DownloadService> downloads;
    QList<DownloadableTrack> tracks; // the first kPerTurn each served from one of ten files
    QString media() const { return folder.filePath(QStringLiteral("media")); }
};

double clientTurn(Rig& rig)
{
    QElapsedTimer timer;
    timer.start();
    // The turn's tracks are asked for together, as a listener tapping one track after another does:
    // each request waits only for its own track's steps.
    std::vector<QCoro::Task<DownloadRequestResult>> requests;
    for (int i = 0; i < kPerTurn; ++i)
        requests.push_back(rig.downloads->enqueue(rig.tracks[i].track));
    for (QCoro::Task<DownloadRequestResult>& request : requests) {
        if (test::await(std::move(request)) != DownloadRequestResult::queued)
            qFatal("a download was not queued");
    }
    waitForFinished(*rig.db, rig.tracks.mid(0, kPerTurn));
    const double seconds = timer.nsecsElapsed() / 1e9;
    // The files and rows go again, so that the disk holds one turn at a time. Each must be the file
    // the plain GETs fetch, not a stand-in of the service's.
    for (int i = 0; i < kPerTurn; ++i) {
        const TrackLight& track = rig.tracks[i].track;
        const std::optional<DownloadRow> row = test::await(rig.db->find(track.postId, track.trackIndex));
        if (row->sizeBytes != kFileBytes)
            qFatal("track %lld-%lld came as %lld bytes", track.postId, track.trackIndex, row->sizeBytes);
        QFile::remove(row->filePath);
        test::await(rig.db->remove(track.postId, track.trackIndex));
    }
    return seconds;
}

double bareTurn(Rig& rig)
{
    QNetworkAccessManager network;
    const QString target = rig.folder.filePath(QStringLiteral("bare"));
    QDir().mkpath(target);
    QElapsedTimer timer;
    timer.start();
    QEventLoop loop;
    int next = 0;
    int running = 0;
    std::function<void()> startNext = [&] {
        while (running < 2 && next < kPerTurn) {
            const QString name = bareName(rig.tracks[next++].track);
            auto* file = new QFile(target + u'/' + name);
            file->open(QIODevice::WriteOnly);
            QNetworkReply* reply = network.get(QNetworkRequest(QUrl(rig.service->siteUrl() + "/media/download/" + name)));
            ++running;
            QObject::connect(reply, &QNetworkReply::readyRead, [reply, file] { file->write(reply->readAll()); });
            QObject::connect(reply, &QNetworkReply::finished, [&, reply, file] {
                file->write(reply->readAll());
                file->close();
                delete file;
                reply->deleteLater();
                --running;
                if (next == kPerTurn && running == 0)
                    loop.quit();
                else
                    startNext();
            });
        }
    };
    startNext();
    execBounded(loop, "a turn of plain GETs");
    const double seconds = timer.nsecsElapsed() / 1e9;
    QDir(target).removeRecursively();
    return seconds;
}

struct MemoryTrace {
    qint64 atFivePercent = 0;
    qint64 largestAbove = 0;
    qint64 largestBelow = 0;
    int samplesAfter = 0; // samples from 5 % to the end
};

// Samples the resident size every 100 ms while `progress` (0..1) climbs to 1.
MemoryTrace traceMemory(const std::function<double()>& progress, const std::function<bool()>& done)
{
    MemoryTrace trace;
    QEventLoop loop;
    QTimer sampler;
    sampler.setInterval(100);
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        const qint64 resident = residentBytes();
        if (trace.atFivePercent == 0 && progress() >= 0.05)
            trace.atFivePercent = resident;
        if (trace.atFivePercent > 0) {
            ++trace.samplesAfter;
            trace.largestAbove = std::max(trace.largestAbove, resident - trace.atFivePercent);
            trace.largestBelow = std::max(trace.largestBelow, trace.atFivePercent - resident);
        }
        if (done())
            loop.quit();
    });
    sampler.start();
    execBounded(loop, "the large file");
    return trace;
}

void largeFile(Rig& rig)
{
    // A catalog track no turn downloaded.
    const DownloadableTrack& downloadable = rig.tracks.constLast();
    const TrackLight& track = downloadable.track;
    const QString large = rig.media() + QStringLiteral("/large.bin");
    writeRandom(large, kLargeBytes, 99);
    serveTrackFile(rig.media() + QStringLiteral("/download"), downloadable, large);
    if (test::await(rig.downloads->enqueue(track)) != DownloadRequestResult::queued)
        qFatal("the large download was not queued");
    const auto row = [&] { return test::await(rig.db->find(track.postId, track.trackIndex)).value_or(DownloadRow()); };
    const MemoryTrace client = traceMemory([&] { return row().progress; },
                                           [&] { return row().status == DownloadStatus::completed; });
    QFile::remove(row().filePath);

    QNetworkAccessManager network;
    QFile file(rig.folder.filePath(QStringLiteral("bare-large.bin")));
    file.open(QIODevice::WriteOnly);
    QNetworkReply* reply = network.get(QNetworkRequest(QUrl(rig.service->siteUrl() + "/media/download/" + bareName(track))));
    reply->setReadBufferSize(256 * 1024);
    qint64 received = 0;
    QObject::connect(reply, &QNetworkReply::readyRead, [&] {
        const QByteArray bytes = reply->readAll();
        received += bytes.size();
        file.write(bytes);
    });
    const MemoryTrace bare = traceMemory([&] { return double(received) / kLargeBytes; }, [&] { return reply->isFinished(); });
    file.close();
    file.remove();
    reply->deleteLater();

    std::printf("large file (1 GB): resident at 5%%: client %.1f MB, bare %.1f MB; largest rise after: client %.1f MB, "
                "bare %.1f MB; largest fall: client %.1f MB, bare %.1f MB; samples after 5%%: client %d, bare %d (goal: the client within 16 MB)\n",
                client.atFivePercent / 1048576.0, bare.atFivePercent / 1048576.0, client.largestAbove / 1048576.0,
                bare.largestAbove / 1048576.0, client.largestBelow / 1048576.0, bare.largestBelow / 1048576.0,
                client.samplesAfter, bare.samplesAfter);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const bool skipLarge = bench::smokeRun() || application.arguments().contains(QStringLiteral("--skip-large"));
    test::makeKeychainUnreachable();
    Rig rig;
    rig.tracks = downloadableTracks();
    if (rig.tracks.size() <= kPerTurn)
        qFatal("the demo catalog has too few downloadable tracks");
    // Ten different files, each served for a tenth of the tracks.
    const QString downloads = rig.media() + QStringLiteral("/download");
    QDir().mkpath(downloads);
    for (int i = 0; i < 10; ++i)
        writeRandom(rig.media() + QStringLiteral("/f%1.bin").arg(i), kFileBytes, quint32(i));
    for (int i = 0; i < kPerTurn; ++i)
        serveTrackFile(downloads, rig.tracks[i], rig.media() + QStringLiteral("/f%1.bin").arg(i % 10));
    rig.service = std::make_unique<test::FakeServiceProcess>(QStringLiteral(LIRAFON_DEMO_FIXTURES), rig.media());
    Env::set(Env{Flavor::dev, rig.service->siteUrl(), false});
    auto tokens = test::freshTokenStorage();
    test::saveOpenedSession(*rig.service, *tokens);
    rig.client = ApiClient::create(tokens);
    rig.db = std::make_shared<DownloadDb>(Clock::system(), rig.folder.filePath(QStringLiteral("db/lirafon_downloads.sqlite")));
    BackgroundDownloader::Options options;
    options.storePath = rig.folder.filePath(QStringLiteral("tasks/tasks.sqlite"));
    rig.downloads = std::make_shared<DownloadService>(rig.client, rig.db, std::make_shared<BackgroundDownloader>(options));
    rig.downloads->storageRoot = rig.folder.filePath(QStringLiteral("working"));
    rig.downloads->desktopDir = rig.folder.filePath(QStringLiteral("placed"));
    test::await(rig.downloads->init());

    QList<double> client;
    QList<double> bare;
    for (int turn = 0; turn < kTurns; ++turn) {
        if (turn % 2 == 0) {
            client.append(clientTurn(rig));
            bare.append(bareTurn(rig));
        } else {
            bare.append(bareTurn(rig));
            client.append(clientTurn(rig));
        }
        std::printf("turn %d: client %.3f s, bare %.3f s\n", turn + 1, client.last(), bare.last());
        std::fflush(stdout);
    }
    std::printf("%d downloads of 8 MB, two at a time, %d turns each: median turn client %.3f s, bare %.3f s, ratio %.2f "
                "(goal at most 1.2)\n",
                kPerTurn, kTurns, median(client), median(bare), median(client) / median(bare));
    std::fflush(stdout);
    if (!skipLarge)
        largeFile(rig);
    return 0;
}
