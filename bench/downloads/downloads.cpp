// What the download service costs against bare transfers of the same files from the local fake
// service, and what a very large file costs in memory.
//
// Throughput: 100 downloads of generated 8 MB files, in turns of 10. A client turn asks for ten
// tracks through DownloadService::enqueue (authorisation, row, task) and ends when all ten rows are
// finished with their files placed; a bare turn fetches the same ten addresses with plain
// QNetworkAccessManager GETs written to files. Both run two transfers at a time; the turns
// alternate, so that a busy machine slows both alike. Printed: the median turn of each and their
// ratio (goal at most 1.2).
//
// Memory: one 1 GB file through the service, then through a bare GET written to disk; the
// resident size is sampled every 100 ms and compared with its value at 5 % of the transfer (goal:
// the service's stays within 16 MB of it).
//
//   bench_downloads [--skip-large]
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
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>

#include <unistd.h>

#include <algorithm>
#include <cstdio>

using namespace lirafon;

namespace {

constexpr int kTurns = 10;
constexpr int kPerTurn = 10;
constexpr qint64 kFileBytes = 8 * 1024 * 1024;
constexpr qint64 kLargeBytes = qint64(1024) * 1024 * 1024;
constexpr qint64 kPostBase = 900000; // tracks the demo catalog does not have: served from the files below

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

// The authorisation answers with the address of the file of that name below /media/download/.
void authoriseAs(test::FakeServiceProcess& service, const QString& name)
{
    service.control(QStringLiteral("fail"),
                    {{QStringLiteral("path"), QStringLiteral("/downloads/authorize")},
                     {QStringLiteral("status"), 200},
                     {QStringLiteral("times"), 1},
                     {QStringLiteral("body"), QStringLiteral(R"({"ok":true,"data":{"url":"%1/media/download/%2","quality":"max"}})")
                                                   .arg(service.siteUrl(), name)}});
}

// Waits until the rows of these tracks are all finished.
void waitForFinished(DownloadDb& db, const QList<qint64>& posts)
{
    const auto finished = db.watchByStatus({DownloadStatus::completed});
    QEventLoop loop;
    QObject context;
    finished->listen(&context, [&](const QList<DownloadRow>& rows) {
        int done = 0;
        for (const DownloadRow& row : rows)
            done += posts.contains(row.postId) ? 1 : 0;
        if (done == posts.size())
            loop.quit();
    });
    loop.exec();
}

struct Rig {
    QTemporaryDir folder;
    std::unique_ptr<test::FakeServiceProcess> service;
    std::shared_ptr<ApiClient> client;
    std::shared_ptr<DownloadDb> db;
    std::shared_ptr<DownloadService> downloads;
    QString media() const { return folder.filePath(QStringLiteral("media")); }
};

double clientTurn(Rig& rig, int turn)
{
    QList<qint64> posts;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kPerTurn; ++i) {
        const qint64 post = kPostBase + turn * kPerTurn + i;
        posts.append(post);
        authoriseAs(*rig.service, QStringLiteral("f%1.bin").arg(turn * kPerTurn + i));
        TrackLight track;
        track.postId = post;
        track.title = QStringLiteral("Bench %1").arg(post);
        if (test::await(rig.downloads->enqueue(track)) != DownloadRequestResult::queued)
            qFatal("a download was not queued");
    }
    waitForFinished(*rig.db, posts);
    const double seconds = timer.nsecsElapsed() / 1e9;
    // The files go again, so that the disk holds one turn at a time.
    for (const qint64 post : std::as_const(posts))
        QFile::remove(test::await(rig.db->find(post, 0))->filePath);
    return seconds;
}

double bareTurn(Rig& rig, int turn)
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
            const QString name = QStringLiteral("f%1.bin").arg(turn * kPerTurn + next++);
            auto* file = new QFile(target + u'/' + name);
            file->open(QIODevice::WriteOnly);
            QNetworkReply* reply = network.get(QNetworkRequest(QUrl(rig.service->siteUrl() + "/media/download/" + name)));
            ++running;
            QObject::connect(reply, &QNetworkReply::readyRead, [reply, file] { file->write(reply->readAll()); });
            QObject::connect(reply, &QNetworkReply::finished, [&, reply, file] {
                file->write(reply->readAll());
                file->close();
                QFile::remove(file->fileName());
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
    loop.exec();
    return timer.nsecsElapsed() / 1e9;
}

struct MemoryTrace {
    qint64 atFivePercent = 0;
    qint64 largestAbove = 0;
    qint64 largestBelow = 0;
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
            trace.largestAbove = std::max(trace.largestAbove, resident - trace.atFivePercent);
            trace.largestBelow = std::max(trace.largestBelow, trace.atFivePercent - resident);
        }
        if (done())
            loop.quit();
    });
    sampler.start();
    loop.exec();
    return trace;
}

void largeFile(Rig& rig)
{
    writeRandom(rig.media() + QStringLiteral("/download/large.bin"), kLargeBytes, 99);
    authoriseAs(*rig.service, QStringLiteral("large.bin"));
    TrackLight track;
    track.postId = kPostBase - 1;
    track.title = QStringLiteral("Large");
    if (test::await(rig.downloads->enqueue(track)) != DownloadRequestResult::queued)
        qFatal("the large download was not queued");
    const auto row = [&] { return test::await(rig.db->find(track.postId, 0)).value_or(DownloadRow()); };
    const MemoryTrace client = traceMemory([&] { return row().progress; },
                                           [&] { return row().status == DownloadStatus::completed; });
    QFile::remove(row().filePath);

    QNetworkAccessManager network;
    QFile file(rig.folder.filePath(QStringLiteral("bare-large.bin")));
    file.open(QIODevice::WriteOnly);
    QNetworkReply* reply = network.get(QNetworkRequest(QUrl(rig.service->siteUrl() + "/media/download/large.bin")));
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
                "bare %.1f MB; largest fall: client %.1f MB, bare %.1f MB (goal: the client within 16 MB)\n",
                client.atFivePercent / 1048576.0, bare.atFivePercent / 1048576.0, client.largestAbove / 1048576.0,
                bare.largestAbove / 1048576.0, client.largestBelow / 1048576.0, bare.largestBelow / 1048576.0);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const bool skipLarge = application.arguments().contains(QStringLiteral("--skip-large"));
    test::makeKeychainUnreachable();
    Rig rig;
    // Ten different files, each served under ten names.
    for (int i = 0; i < kTurns * kPerTurn; ++i) {
        const QString path = rig.media() + QStringLiteral("/download/f%1.bin").arg(i);
        if (i < 10)
            writeRandom(path, kFileBytes, quint32(i));
        else
            QFile::link(rig.media() + QStringLiteral("/download/f%1.bin").arg(i % 10), path);
    }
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
            client.append(clientTurn(rig, turn));
            bare.append(bareTurn(rig, turn));
        } else {
            bare.append(bareTurn(rig, turn));
            client.append(clientTurn(rig, turn));
        }
        std::printf("turn %d: client %.3f s, bare %.3f s\n", turn + 1, client.last(), bare.last());
        std::fflush(stdout);
    }
    std::printf("100 downloads of 8 MB, two at a time, turns of 10: median turn client %.3f s, bare %.3f s, ratio %.2f "
                "(goal at most 1.2)\n",
                median(client), median(bare), median(client) / median(bare));
    std::fflush(stdout);
    if (!skipLarge)
        largeFile(rig);
    return 0;
}
