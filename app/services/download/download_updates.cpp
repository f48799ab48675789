// The downloader's task updates turned into row changes: progress and statuses written only to the
// row whose task sent them, finished files placed in the public folder and reported, and a final
// status acknowledged to the downloader once its row is written, so that one lost to a stop comes
// again at the next start.
#include "download_service.h"

#include "download_metadata.h"
#include "download_placement.h"
#include "download_texts.h"

#include "core/platform/client_files.h"

#include <QCoro/QCoroFuture>
#include <QFile>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace lirafon {

namespace {

DownloadStatusUpdate ofTask(const TaskUpdate& update, DownloadStatus status)
{
    DownloadStatusUpdate write;
    write.status = status;
    write.ofTask = update.task.taskId;
    return write;
}

// Where a finished file went: its path and length, or none when it is nowhere.
struct Placed {
    QString path;
    qint64 size = 0;
};

// Moves the finished file into the public folder; a file already moved there by an earlier
// delivery of the same completion is found there.
std::optional<Placed> place(const QString& path, const QString& desktopDir, const std::optional<QString>& folderName)
{
    if (QFileInfo(path).isFile()) {
        const QString placed = download_placement::moveToPublic(path, desktopDir, folderName).value_or(path);
        return Placed{placed, QFileInfo(placed).size()};
    }
    const std::optional<QString> target = download_placement::targetPath(path, desktopDir, folderName);
    if (target && QFileInfo(*target).isFile())
        return Placed{*target, QFileInfo(*target).size()};
    return std::nullopt;
}

} // namespace

QCoro::Task<> DownloadService::onUpdate(std::shared_ptr<DownloadService> self, TaskUpdate update)
{
    const auto track = download_metadata::trackOf(update.task.metaData);
    if (!track) {
        co_await self->dropStaleTask(update);
        co_return;
    }
    const auto [postId, trackIndex] = *track;
    DownloadDb& db = *self->m_db;

    if (update.kind == TaskUpdate::Kind::progress) {
        DownloadStatusUpdate write = ofTask(update, DownloadStatus::running);
        write.progress = std::clamp(update.progress, 0.0, 1.0);
        if (update.expectedFileSize >= 1)
            write.sizeBytes = update.expectedFileSize;
        if (co_await db.updateStatus(postId, trackIndex, write) == 0)
            co_await self->dropStaleTask(update);
        co_return;
    }

    std::optional<DownloadStatus> status;
    switch (update.status) {
    case TaskStatus::enqueued:
    case TaskStatus::waitingToRetry:
        status = DownloadStatus::queued;
        break;
    case TaskStatus::running:
        status = DownloadStatus::running;
        break;
    case TaskStatus::paused:
        status = DownloadStatus::paused;
        break;
    case TaskStatus::complete:
        co_await self->complete(update, postId, trackIndex);
        co_return;
    case TaskStatus::notFound:
    case TaskStatus::failed:
        co_await self->fail(update, postId, trackIndex);
        co_return;
    case TaskStatus::canceled:
        // The row goes with its task; the file is not touched and nothing is reported.
        if (co_await db.remove(postId, trackIndex, update.task.taskId) == 0)
            co_await self->dropStaleTask(update);
        else
            co_await self->m_downloader->acknowledge(update.task.taskId);
        co_return;
    }
    if (co_await db.updateStatus(postId, trackIndex, ofTask(update, *status)) == 0)
        co_await self->dropStaleTask(update);
}

QCoro::Task<> DownloadService::complete(TaskUpdate update, qint64 postId, qint64 trackIndex)
{
    // Not beside a request of the same track, which may be about to give the row another task.
    QCoro::Task<TrackTurns::Turn> taking = m_turns.take({postId, trackIndex});
    const TrackTurns::Turn turn = co_await std::move(taking);
    const std::optional<DownloadRow> row = co_await m_db->find(postId, trackIndex);
    if (!row || row->taskId != update.task.taskId) {
        co_await dropStaleTask(update);
        co_return;
    }
    // No wait inside a conditional or beside temporaries: GCC 12 destroys such temporaries twice.
    std::optional<QString> folder;
    if (row->folderId)
        folder = co_await folderName(*row->folderId);
    const QFuture<std::optional<Placed>> placing = QtConcurrent::run(place, update.task.filePath(), desktopDir, folder);
    const std::optional<Placed> placed = co_await placing;
    if (!placed) {
        // Neither where the downloader put it nor where it was to go: there is no file to keep.
        co_await fail(update, postId, trackIndex);
        co_return;
    }
    ClientFiles::instance().allowFolder(QFileInfo(placed->path).absolutePath());
    DownloadStatusUpdate done = ofTask(update, DownloadStatus::completed);
    done.progress = 1.0;
    done.filePath = placed->path;
    done.sizeBytes = placed->size;
    done.markCompleted = true;
    if (co_await m_db->updateStatus(postId, trackIndex, done) == 0) {
        // The row went or took another task while the file moved.
        QFile::remove(placed->path);
        co_await m_downloader->acknowledge(update.task.taskId);
        co_return;
    }
    co_await m_downloader->acknowledge(update.task.taskId);
    co_await report(postId, trackIndex, QStringLiteral("completed"), placed->size);
}

QCoro::Task<> DownloadService::fail(TaskUpdate update, qint64 postId, qint64 trackIndex)
{
    // The row shows the client's own words, never the downloader's.
    DownloadStatusUpdate failed = ofTask(update, DownloadStatus::failed);
    failed.error = QString::fromUtf8(download_texts::kFailed);
    if (co_await m_db->updateStatus(postId, trackIndex, failed) == 0) {
        co_await dropStaleTask(update);
        co_return;
    }
    co_await m_downloader->acknowledge(update.task.taskId);
    co_await report(postId, trackIndex, QStringLiteral("failed"));
}

QCoro::Task<> DownloadService::dropStaleTask(TaskUpdate update)
{
    const QString taskId = update.task.taskId;
    const QStringList stale{taskId};
    co_await m_downloader->cancel(stale);
    if (update.kind == TaskUpdate::Kind::status && isFinal(update.status))
        co_await m_downloader->acknowledge(taskId);
}

QCoro::Task<std::optional<QString>> DownloadService::folderName(qint64 folderId)
{
    const auto byName = m_db->watchFolders();
    const QList<DownloadFolderRow> folders = co_await byName->first();
    const auto found = std::ranges::find(folders, folderId, &DownloadFolderRow::id);
    co_return found == folders.cend() ? std::nullopt : std::optional(found->name);
}

} // namespace lirafon
