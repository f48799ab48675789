// The downloader's task updates turned into row changes: progress and statuses written only to the
// row whose task sent them, finished files placed in the public folder and reported, and a final
// status acknowledged to the downloader once its row is written, so that one lost to a stop comes
// again at the next start.
#include "download_service.h"

#include "download_metadata.h"
#include "download_placement.h"
#include "download_texts.h"

#include "core/platform/client_files.h"
#include "core/storage/sqlite_connection.h"

#include <QCoro/QCoroFuture>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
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

// Where a finished file went: its path and length; or why it is not there.
struct Placement {
    enum class Outcome { placed, missing, notMoved } outcome = Outcome::missing;
    QString path;
    qint64 size = 0;
    bool noSpace = false;   // not moved for want of room
};

// Moves the finished file into the public folder; a file already moved there by an earlier
// delivery of the same completion is found there. A file that cannot be moved goes: its download
// fails, and nothing would own the file any more.
Placement place(const QString& path, const QString& desktopDir, const std::optional<QString>& folderName)
{
    Placement placement;
    if (QFileInfo(path).isFile()) {
        const qint64 size = QFileInfo(path).size();
        if (const std::optional<QString> placed = download_placement::moveToPublic(path, desktopDir, folderName)) {
            placement.outcome = Placement::Outcome::placed;
            placement.path = *placed;
            placement.size = QFileInfo(*placed).size();
            return placement;
        }
        const std::optional<QString> folder = download_placement::targetFolder(desktopDir, folderName);
        const QStorageInfo disk(folder.value_or(QString()));
        placement.outcome = Placement::Outcome::notMoved;
        placement.noSpace = folder && disk.isValid() && disk.bytesAvailable() < size;
        QFile::remove(path);
        return placement;
    }
    const std::optional<QString> target = download_placement::targetPath(path, desktopDir, folderName);
    if (target && QFileInfo(*target).isFile()) {
        placement.outcome = Placement::Outcome::placed;
        placement.path = *target;
        placement.size = QFileInfo(*target).size();
    }
    return placement;
}

// The row shows the client's own words, never the downloader's.
QString failureText(const TaskUpdate& update)
{
    return QString::fromUtf8(isNoSpaceError(update.error) ? download_texts::kNoSpace : download_texts::kFailed);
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
        // Bytes come: it no longer waits for the connection.
        write.error = QString();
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
    case TaskStatus::failed: {
        const QString error = failureText(update);
        co_await self->fail(update, postId, trackIndex, error);
        co_return;
    }
    case TaskStatus::canceled:
        // The row goes with its task; the file is not touched and nothing is reported.
        if (co_await db.remove(postId, trackIndex, update.task.taskId) == 0)
            co_await self->dropStaleTask(update);
        else
            co_await self->m_downloader->acknowledge(update.task.taskId);
        co_return;
    }
    DownloadStatusUpdate write = ofTask(update, *status);
    // A queued row says whether it waits for the connection; the note goes once it no longer does.
    if (*status == DownloadStatus::queued)
        write.error = isUnreachableError(update.error) ? QString::fromUtf8(download_texts::kWaitingForConnection) : QString();
    if (co_await db.updateStatus(postId, trackIndex, write) == 0)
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
    const QFuture<Placement> placing = QtConcurrent::run(place, update.task.filePath(), desktopDir, folder);
    const Placement placed = co_await placing;
    if (placed.outcome != Placement::Outcome::placed) {
        // Missing: neither where the downloader put it nor where it was to go, no file to keep.
        const char* text = placed.outcome == Placement::Outcome::missing ? download_texts::kFailed
                         : placed.noSpace                                 ? download_texts::kNoSpace
                                                                          : download_texts::kNotPlaced;
        const QString error = QString::fromUtf8(text);
        co_await fail(update, postId, trackIndex, error);
        co_return;
    }
    ClientFiles::instance().allowFolder(QFileInfo(placed.path).absolutePath());
    DownloadStatusUpdate done = ofTask(update, DownloadStatus::completed);
    done.progress = 1.0;
    done.filePath = placed.path;
    done.sizeBytes = placed.size;
    done.markCompleted = true;
    int written = 0;
    std::optional<QString> unrecorded;
    try {
        written = co_await m_db->updateStatus(postId, trackIndex, done);
    } catch (const SqliteError& error) {
        unrecorded = QString::fromUtf8(error.diskFull() ? download_texts::kNoSpace : download_texts::kFailed);
    }
    if (unrecorded) {
        // A file no row records would be lost to the listener: it goes, and the download fails
        // with why, where the failure can still be written.
        QFile::remove(placed.path);
        co_await fail(update, postId, trackIndex, *unrecorded);
        co_return;
    }
    if (written == 0) {
        // The row went or took another task while the file moved.
        QFile::remove(placed.path);
        co_await m_downloader->acknowledge(update.task.taskId);
        co_return;
    }
    co_await m_downloader->acknowledge(update.task.taskId);
    co_await report(postId, trackIndex, QStringLiteral("completed"), placed.size);
}

QCoro::Task<> DownloadService::fail(TaskUpdate update, qint64 postId, qint64 trackIndex, QString error)
{
    DownloadStatusUpdate failed = ofTask(update, DownloadStatus::failed);
    failed.error = error;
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
