// What the screens, the settings and the clean-up change on disk: removing downloads (a task still
// at work goes with its row, so that it never comes back as finished), pausing and resuming,
// retrying the failed ones, clearing old and withdrawn ones, queueing a whole list into a named
// folder, and moving files as their folder changes.
#include "download_service.h"

#include "download_placement.h"

#include "core/network/api_exception.h"
#include "core/platform/client_files.h"
#include "core/utils/whole_number.h"

#include <QCoro/QCoroFuture>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace lirafon {

namespace {

void removeFileOf(const DownloadRow& row)
{
    // A file that cannot be deleted does not keep its row.
    if (!row.filePath.isEmpty() && QFileInfo(row.filePath).isFile())
        QFile::remove(row.filePath);
}

// A track of a list as a request takes it.
TrackLight trackOf(const DownloadRow& row)
{
    TrackLight track;
    track.postId = row.postId;
    track.trackIndex = row.trackIndex;
    track.title = row.title;
    track.singer = row.singer;
    track.cover = row.cover;
    track.hasSource = true;
    return track;
}

// A number of the service's list, by its integer part; none where there is no number an integer
// holds.
std::optional<qint64> integerOf(const QJsonObject& item, const QString& key)
{
    const QJsonValue value = item.value(key);
    return value.isDouble() ? integerPart(value.toDouble()) : std::nullopt;
}

} // namespace

QCoro::Task<> DownloadService::remove(DownloadRow row)
{
    const auto self = shared_from_this();
    // A task still at work goes first, with its part file: its completion must find no row.
    if (row.status != DownloadStatus::completed && !row.taskId.isEmpty()) {
        const QStringList task{row.taskId};
        co_await m_downloader->cancel(task);
    }
    // A completion may have placed the file since the caller read the row.
    const std::optional<DownloadRow> current = co_await m_db->find(row.postId, row.trackIndex);
    removeFileOf(row);
    if (current && current->filePath != row.filePath)
        removeFileOf(*current);
    co_await m_db->remove(row.postId, row.trackIndex);
    co_await report(row.postId, row.trackIndex, QStringLiteral("deleted"));
}

QCoro::Task<> DownloadService::cancel(DownloadRow row)
{
    const auto self = shared_from_this();
    if (!row.taskId.isEmpty()) {
        const QStringList task{row.taskId};
        co_await m_downloader->cancel(task);
    }
    co_await remove(row);
}

QCoro::Task<> DownloadService::pause(DownloadRow row)
{
    const auto self = shared_from_this();
    if (row.taskId.isEmpty())
        co_return;
    if (co_await m_downloader->taskForId(row.taskId))
        co_await m_downloader->pause(row.taskId);
}

QCoro::Task<> DownloadService::resume(DownloadRow row)
{
    const auto self = shared_from_this();
    if (row.taskId.isEmpty())
        co_return;
    const std::optional<DownloadTask> task = co_await m_downloader->taskForId(row.taskId);
    if (task && !co_await m_downloader->resume(row.taskId))
        co_await m_downloader->enqueue(*task);
}

QCoro::Task<> DownloadService::retryFailed()
{
    const auto self = shared_from_this();
    const QList<DownloadRow> failed = co_await m_db->byStatus(DownloadStatus::failed);
    for (const DownloadRow& row : failed) {
        // Each keeps its folder: a retried download stays where the listener put it.
        const TrackLight track = trackOf(row);
        co_await enqueue(track, row.quality, row.folderId);
    }
}

QCoro::Task<> DownloadService::removeAll()
{
    const auto self = shared_from_this();
    // Every task of ours still at work goes, so that none finishes into a row that is gone.
    const QList<StoredTask> tasks = co_await m_downloader->allTasks();
    QStringList ours;
    for (const StoredTask& stored : tasks) {
        if (stored.task.group == QLatin1String(kTaskGroup) && !isFinal(stored.status))
            ours.append(stored.task.taskId);
    }
    if (!ours.isEmpty())
        co_await m_downloader->cancel(ours);
    const auto all = m_db->watchAll();
    const QList<DownloadRow> rows = co_await all->first();
    for (const DownloadRow& row : rows)
        removeFileOf(row);
    co_await m_db->clear();
    try {
        co_await m_api->del(QStringLiteral("/downloads"));
    } catch (...) {
        // The service's copy of the list is a courtesy: the local clearing stands.
    }
}

QCoro::Task<int> DownloadService::deleteOlderThan(int days)
{
    const auto self = shared_from_this();
    if (days < 1)
        co_return 0;
    const QDateTime cutoff = m_db->clock()->now().addMSecs(-qint64(days) * 24 * 60 * 60 * 1000);
    const auto all = m_db->watchAll();
    const QList<DownloadRow> rows = co_await all->first();
    int removed = 0;
    for (const DownloadRow& row : rows) {
        if (row.status != DownloadStatus::completed || !row.completedAt || *row.completedAt > cutoff)
            continue;
        co_await remove(row);
        ++removed;
    }
    co_return removed;
}

QCoro::Task<RevalidateResult> DownloadService::revalidate()
{
    const auto self = shared_from_this();
    QJsonArray items;
    try {
        const ApiResponse reply = co_await m_api->get(QStringLiteral("/downloads"));
        items = reply.asMap().value(QStringLiteral("items")).toArray();
    } catch (const ApiException& refusal) {
        co_return RevalidateResult{false, refusal.message()};
    } catch (...) {
        co_return RevalidateResult{};
    }
    // A malformed item ends the walk; what was handled before it stays handled.
    for (const QJsonValue& value : std::as_const(items)) {
        if (!value.isObject())
            break;
        const QJsonObject item = value.toObject();
        // Only the service's plain "no" withdraws a download.
        const QJsonValue available = item.value(QStringLiteral("available"));
        if (!available.isBool() || available.toBool())
            continue;
        const std::optional<qint64> postId = integerOf(item, QStringLiteral("post_id"));
        const std::optional<qint64> trackIndex = integerOf(item, QStringLiteral("track_index"));
        if (!postId || !trackIndex)
            break;
        if (const std::optional<DownloadRow> row = co_await m_db->find(*postId, *trackIndex))
            co_await remove(*row);
    }
    co_return RevalidateResult{true, QString()};
}

QCoro::Task<qint64> DownloadService::folderFor(QString name)
{
    const auto byName = m_db->watchFolders();
    const QList<DownloadFolderRow> folders = co_await byName->first();
    const auto found = std::ranges::find(folders, name, &DownloadFolderRow::name);
    if (found != folders.cend())
        co_return found->id;
    co_return co_await m_db->createFolder(name);
}

QCoro::Task<int> DownloadService::enqueueAll(QList<TrackLight> tracks, QString albumName, std::optional<QString> quality)
{
    const auto self = shared_from_this();
    const QString name = albumName.trimmed();
    std::optional<qint64> folder;
    if (!name.isEmpty())
        folder = co_await folderFor(name);
    int queued = 0;
    for (const TrackLight& track : std::as_const(tracks)) {
        if (!track.hasSource)
            continue;
        const DownloadRequestResult result = co_await enqueue(track, quality, folder);
        if (result == DownloadRequestResult::queued)
            ++queued;
        else if (result == DownloadRequestResult::limitReached)
            break;
    }
    co_return queued;
}

QCoro::Task<> DownloadService::setTrackFolder(DownloadRow row, std::optional<qint64> folderId)
{
    const auto self = shared_from_this();
    co_await m_db->setFolder(row.postId, row.trackIndex, folderId);
    std::optional<QString> name;
    if (folderId)
        name = co_await folderName(*folderId);
    co_await moveFileToFolder(row, name);
}

QCoro::Task<> DownloadService::moveFileToFolder(DownloadRow row, std::optional<QString> folderName)
{
    const auto self = shared_from_this();
    if (row.filePath.isEmpty())
        co_return;
    const auto move = [](QString path, QString desktopDir, std::optional<QString> folder) -> std::optional<QString> {
        if (!QFileInfo(path).isFile())
            return std::nullopt;
        return download_placement::moveToPublic(path, desktopDir, folder);
    };
    const QFuture<std::optional<QString>> moving = QtConcurrent::run(move, row.filePath, desktopDir, folderName);
    const std::optional<QString> moved = co_await moving;
    if (!moved || *moved == row.filePath)
        co_return;
    ClientFiles::instance().allowFolder(QFileInfo(*moved).absolutePath());
    DownloadStatusUpdate newPath;
    newPath.filePath = *moved;
    co_await m_db->updateStatus(row.postId, row.trackIndex, newPath);
}

QCoro::Task<> DownloadService::renameFolderWithFiles(qint64 folderId, QString name)
{
    const auto self = shared_from_this();
    co_await m_db->renameFolder(folderId, name);
    const QList<DownloadRow> rows = co_await m_db->rowsInFolder(folderId);
    for (const DownloadRow& row : rows)
        co_await moveFileToFolder(row, name);
}

QCoro::Task<> DownloadService::deleteFolderKeepFiles(qint64 folderId)
{
    const auto self = shared_from_this();
    const QList<DownloadRow> rows = co_await m_db->rowsInFolder(folderId);
    co_await m_db->deleteFolder(folderId);
    for (const DownloadRow& row : rows)
        co_await moveFileToFolder(row, std::nullopt);
}

QString DownloadService::currentDesktopDir() const
{
    const std::optional<QString> root = download_placement::rootDirectory(desktopDir);
    if (!root)
        return QString();
    if (!desktopDir.trimmed().isEmpty())
        return *root;
    return *root + u'/' + QLatin1String(download_placement::kPublicFolder);
}

} // namespace lirafon
