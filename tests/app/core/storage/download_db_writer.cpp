// A program that only writes downloads, for the test that kills it: it takes tracks 1 to N through
// the writes a download makes (queued, four progress steps, completed with its file and size) and
// files every tenth finished track into a folder of its own, then ends. Started again after a kill
// it goes on where the file says it stopped. After each write has come back it prints the track
// and the step ("7 3"), and for a track found finished what the file holds of it, so that the test
// knows what the file must hold.
//
//   download_db_writer FILE N
#include "core/storage/download_db/download_db.h"
#include "core/utils/uncaught_errors.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>

using namespace lirafon;

namespace {

constexpr int kProgressSteps = 4;
constexpr int kCompletedStep = kProgressSteps + 1;

void acknowledge(qint64 track, int step)
{
    std::printf("%lld %d\n", static_cast<long long>(track), step);
    std::fflush(stdout);
}

QCoro::Task<> fileIntoItsFolder(DownloadDb& db, qint64 track)
{
    const QString name = QStringLiteral("پوشه %1").arg(track);
    std::optional<qint64> folder;
    for (const DownloadFolderRow& row : co_await db.watchFolders()->first()) {
        if (row.name == name)
            folder = row.id;
    }
    if (!folder)
        folder = co_await db.createFolder(name);
    co_await db.setFolder(track, 0, *folder);
    acknowledge(track, kCompletedStep + 1);
}

QCoro::Task<> writeTrack(DownloadDb& db, qint64 track)
{
    const std::optional<DownloadRow> stored = co_await db.find(track, 0);
    if (!stored || stored->status != DownloadStatus::completed) {
        DownloadsCompanion row;
        row.postId = track;
        row.trackIndex = 0;
        row.title = QStringLiteral("آهنگ %1").arg(track);
        row.taskId = QStringLiteral("task-%1").arg(track);
        row.progress = 0.0;
        row.status = DownloadStatus::queued;
        co_await db.upsert(row);
        acknowledge(track, 0);
        for (int step = 1; step <= kProgressSteps; ++step) {
            DownloadStatusUpdate progress;
            progress.status = DownloadStatus::running;
            progress.progress = double(step) / kProgressSteps;
            progress.sizeBytes = track * 1000;
            co_await db.updateStatus(track, 0, progress);
            acknowledge(track, step);
        }
        DownloadStatusUpdate done;
        done.status = DownloadStatus::completed;
        done.filePath = QStringLiteral("/music/%1.mp3").arg(track);
        done.sizeBytes = track * 1000;
        done.markCompleted = true;
        co_await db.updateStatus(track, 0, done);
    }
    // A track finished before a kill is acknowledged again: its first word may not have got out.
    acknowledge(track, kCompletedStep);
    if (track % 10 != 0)
        co_return;
    if (stored && stored->folderId)
        acknowledge(track, kCompletedStep + 1);
    else
        co_await fileIntoItsFolder(db, track);
}

QCoro::Task<> run(QString file, qint64 tracks)
{
    try {
        DownloadDb db(Clock::system(), file);
        for (qint64 track = 1; track <= tracks; ++track)
            co_await writeTrack(db, track);
        QCoreApplication::exit(0);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "download_db_writer: %s\n", failure.what());
        QCoreApplication::exit(1);
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: download_db_writer FILE N\n");
        return 1;
    }
    const QString file = QString::fromLocal8Bit(argv[1]);
    const qint64 tracks = QByteArray(argv[2]).toLongLong();
    QTimer::singleShot(0, [file, tracks] { detach(run(file, tracks)); });
    return QCoreApplication::exec();
}
