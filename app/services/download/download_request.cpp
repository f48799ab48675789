// Asking for one track's download: the local rules (a download there already, the charger, the
// storage cap), the service's authorisation with the file's address, the row, and the task.
#include "download_service.h"

#include "download_metadata.h"
#include "download_naming.h"
#include "download_texts.h"

#include "core/network/api_exception.h"
#include "core/platform/client_files.h"
#include "core/utils/json_text.h"
#include "core/utils/ordered_json.h"

namespace lirafon {

namespace {

constexpr char kLimitCode[] = "download_limit";

} // namespace

QCoro::Task<bool> DownloadService::overStorageCap()
{
    if (capBytes < 1)
        co_return false;
    co_return co_await m_db->totalBytes() >= capBytes;
}

QCoro::Task<DownloadRequestResult> DownloadService::enqueue(TrackLight track, std::optional<QString> quality,
                                                            std::optional<qint64> folderId)
{
    const auto self = shared_from_this();
    // Held until the task is handed over: the old task's completion is taken in either before the
    // row is read here, or after it names the new task.
    QCoro::Task<TrackTurns::Turn> taking = m_turns.take({track.postId, track.trackIndex});
    const TrackTurns::Turn turn = co_await std::move(taking);
    const std::optional<DownloadRow> existing = co_await m_db->find(track.postId, track.trackIndex);
    if (existing
        && (existing->status == DownloadStatus::completed || existing->status == DownloadStatus::running
            || existing->status == DownloadStatus::queued))
        co_return DownloadRequestResult::alreadyExists;
    if (chargingOnly) {
        std::optional<bool> charging;
        if (chargingProbe)
            charging = co_await chargingProbe();
        if (charging == false)
            co_return DownloadRequestResult::notCharging;
    }
    if (co_await overStorageCap())
        co_return DownloadRequestResult::storageFull;

    OrderedJsonObject body{{QStringLiteral("post_id"), track.postId}, {QStringLiteral("track_index"), track.trackIndex}};
    if (quality)
        body.insert(QStringLiteral("quality"), *quality);
    QJsonObject data;
    try {
        data = (co_await m_api->post(QStringLiteral("/downloads/authorize"), body)).asMap();
    } catch (const ApiException& refusal) {
        co_return refusal.code() == QLatin1String(kLimitCode) ? DownloadRequestResult::limitReached
                                                              : DownloadRequestResult::failed;
    }
    const QString url = jsonText(data.value(QStringLiteral("url"))).value_or(QString());
    // Only a web address is fetched: a file or data address from the service is refused.
    if (url.isEmpty() || !isFetchableAddress(url))
        co_return DownloadRequestResult::failed;

    const DownloadTask task = taskFor(track, url);
    DownloadsCompanion row;
    row.postId = track.postId;
    row.trackIndex = track.trackIndex;
    row.title = track.title;
    row.singer = track.singer;
    row.cover = track.cover;
    row.quality = jsonText(data.value(QStringLiteral("quality"))).value_or(QStringLiteral("low"));
    row.remoteUrl = url;
    row.taskId = task.taskId;
    row.progress = 0.0;
    row.status = DownloadStatus::queued;
    row.error = QString();
    row.folderId.emplace(folderId);
    co_await m_db->upsert(row);
    // The row names the new task before the old one goes, so that the old one's last updates
    // find a row that is no longer theirs. The old one goes before the new one is handed over:
    // both may write the same file, and a file the old one finished goes with it.
    if (existing && !existing->taskId.isEmpty()) {
        const QStringList previous{existing->taskId};
        co_await m_downloader->cancel(previous);
    }
    if (!co_await m_downloader->enqueue(task)) {
        DownloadStatusUpdate refused;
        refused.status = DownloadStatus::failed;
        refused.error = QString::fromUtf8(download_texts::kQueueRefused);
        co_await m_db->updateStatus(track.postId, track.trackIndex, refused);
        co_return DownloadRequestResult::failed;
    }
    // After the handover, which it need not hold up: the file can be played only once it is there.
    ClientFiles::instance().allowFolder(task.directory);
    co_return DownloadRequestResult::queued;
}

} // namespace lirafon
