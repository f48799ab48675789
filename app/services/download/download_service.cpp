#include "download_service.h"

#include "download_metadata.h"
#include "download_naming.h"
#include "download_texts.h"

#include "core/network/api_exception.h"
#include "core/platform/client_files.h"
#include "core/storage/private_files.h"
#include "core/utils/ordered_json.h"
#include "core/utils/uncaught_errors.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSet>
#include <QStandardPaths>

#include <algorithm>

namespace lirafon {

DownloadService::DownloadService(std::shared_ptr<ApiClient> api, std::shared_ptr<DownloadDb> db,
                                 std::shared_ptr<BackgroundDownloader> downloader)
    : m_api(std::move(api))
    , m_db(std::move(db))
    , m_downloader(downloader ? std::move(downloader) : std::make_shared<BackgroundDownloader>())
{
}

QString DownloadService::workingFolder() const
{
    if (!storageRoot.isEmpty())
        return storageRoot;
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + u'/' + QLatin1String(kWorkingFolder);
}

QCoro::Task<> DownloadService::init()
{
    if (m_initialized)
        co_return;
    // Before the first wait, so that a call made meanwhile returns at once.
    m_initialized = true;
    const auto self = shared_from_this();
    namespace texts = download_texts;
    const QString body = QString::fromUtf8(texts::kNotificationBody);
    TaskNotificationTexts notifications;
    notifications.runningTitle = QString::fromUtf8(texts::kRunningTitle);
    notifications.runningBody = body;
    notifications.completeTitle = QString::fromUtf8(texts::kCompleteTitle);
    notifications.completeBody = body;
    notifications.errorTitle = QString::fromUtf8(texts::kErrorTitle);
    notifications.errorBody = body;
    notifications.pausedTitle = QString::fromUtf8(texts::kPausedTitle);
    notifications.pausedBody = body;
    notifications.showProgressBar = true;
    m_downloader->configureNotification(notifications);
    co_await m_downloader->configure(TaskQueueLimits{2, 0, 0});
    // The handler owns the service for as long as it runs.
    connect(m_downloader.get(), &BackgroundDownloader::updated, this,
            [weak = weak_from_this()](const TaskUpdate& update) {
                if (const auto service = weak.lock(); service && !service->m_stopped)
                    detach(onUpdate(service, update));
            });
    // The working folder in the client's data holds the listener's files half done: the listener's
    // alone, also where an earlier version made it open to others.
    if (storageRoot.isEmpty() && makePrivateFolder(workingFolder()))
        QFile::setPermissions(workingFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The handler plays only the client's files: the downloads' working folder is one.
    ClientFiles::instance().allowFolder(workingFolder());
    co_await m_downloader->start();
    m_reconciled.start();
    detach(reconcile(self));
}

QCoro::Task<> DownloadService::setConcurrency(int n)
{
    co_await m_downloader->configure(TaskQueueLimits{std::clamp(n, 1, 3), 0, 0});
}

void DownloadService::setNetwork(const QList<Connection>& connections)
{
    m_downloader->setConnectivity(connections);
}

DownloadTask DownloadService::taskFor(const TrackLight& track, const QString& url) const
{
    DownloadTask task = DownloadTask::make();
    task.url = url;
    task.filename = download_naming::fileName(track.postId, track.trackIndex, url, track.title, track.singer);
    task.directory = workingFolder();
    task.group = QLatin1String(kTaskGroup);
    task.metaData = download_metadata::of(track.postId, track.trackIndex);
    task.displayName = download_naming::displayName(track.title, track.singer);
    task.requiresWiFi = wifiOnly;
    task.retries = kRetries;
    task.allowPause = true;
    return task;
}

DownloadTask DownloadService::taskFor(const DownloadRow& row) const
{
    TrackLight track;
    track.postId = row.postId;
    track.trackIndex = row.trackIndex;
    track.title = row.title;
    track.singer = row.singer;
    DownloadTask task = taskFor(track, row.remoteUrl);
    task.taskId = row.taskId;
    return task;
}

QCoro::Task<> DownloadService::report(qint64 postId, qint64 trackIndex, QString status, qint64 size)
{
    // Made apart from the wait: GCC 12 cannot keep a braced list's array across a suspension.
    const OrderedJsonObject body{{QStringLiteral("post_id"), postId},
                                 {QStringLiteral("track_index"), trackIndex},
                                 {QStringLiteral("status"), status},
                                 {QStringLiteral("size"), size}};
    try {
        co_await m_api->post(QStringLiteral("/downloads/report"), body);
    } catch (...) {
        // A report is a courtesy to the service: nothing is retried, shown or kept.
    }
}

QCoro::Task<> DownloadService::reconcile(std::shared_ptr<DownloadService> self)
{
    // Also when a read or write fails: the failure is reported, and nothing is left to wait for.
    const auto finished = qScopeGuard([&promise = self->m_reconciled] { promise.finish(); });
    const QList<StoredTask> tasks = co_await self->m_downloader->allTasks();
    const auto all = self->m_db->watchAll();
    const QList<DownloadRow> rows = co_await all->first();
    QHash<std::pair<qint64, qint64>, DownloadRow> rowOf;
    for (const DownloadRow& row : rows) {
        rowOf.insert({row.postId, row.trackIndex}, row);
        // The files of finished downloads are the client's to play.
        if (row.status == DownloadStatus::completed && !row.filePath.isEmpty())
            ClientFiles::instance().allowFolder(QFileInfo(row.filePath).absolutePath());
    }

    // Tasks whose final status is still to be taken in are told again by the downloader, and
    // handled there. A task no row owns goes first, with its part file, which may lie where the
    // row's new task is about to write.
    QSet<QString> known;
    QStringList unowned;
    for (const StoredTask& stored : tasks) {
        known.insert(stored.task.taskId);
        if (isFinal(stored.status))
            continue;
        const auto track = download_metadata::trackOf(stored.task.metaData);
        const auto owner = track ? rowOf.constFind(*track) : rowOf.cend();
        if (owner == rowOf.cend() || owner->taskId != stored.task.taskId)
            unowned.append(stored.task.taskId);
    }
    if (!unowned.isEmpty())
        co_await self->m_downloader->cancel(unowned);

    for (const DownloadRow& row : rows) {
        const bool waiting = row.status == DownloadStatus::queued || row.status == DownloadStatus::running;
        if (!waiting || known.contains(row.taskId))
            continue;
        // Stopped between writing the row and handing its task over: the task goes over now.
        bool handedOver = false;
        if (!row.taskId.isEmpty())
            handedOver = co_await self->m_downloader->enqueue(self->taskFor(row));
        if (!handedOver) {
            DownloadStatusUpdate refused;
            refused.status = DownloadStatus::failed;
            refused.error = QString::fromUtf8(download_texts::kQueueRefused);
            co_await self->m_db->updateStatus(row.postId, row.trackIndex, refused);
        }
    }
    co_await self->m_downloader->removeStrayParts(self->workingFolder());
}

} // namespace lirafon
