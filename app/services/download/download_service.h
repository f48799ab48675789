// The one manager of track downloads: it asks the service to authorise each download, keeps one
// row per download in the download database, drives the background downloader, turns the
// downloader's task updates into row changes, places finished files in the public download folder
// and reports outcomes to the service. Made once by start-up, which fills its settings from the
// preferences and waits for init; the preference holders change the settings later, and a new
// value applies to the next request or the next finished file.
#pragma once

#include "background_downloader.h"
#include "download_request_result.h"
#include "track_turns.h"

#include "core/network/api_client.h"
#include "core/platform/charging.h"
#include "core/platform/connectivity.h"
#include "core/storage/download_db/download_db.h"
#include "data/models/track_light.h"

#include <QCoro/QCoroTask>
#include <QFuture>
#include <QObject>
#include <QPromise>

#include <memory>
#include <optional>

namespace lirafon {

// What a check of the downloads against the service's list came to.
struct RevalidateResult {
    bool fetched = false;   // the list was read (and acted on, up to a malformed item)
    QString refusal;        // the service's message when it refused; "" for any other failure
};

class DownloadService : public QObject, public std::enable_shared_from_this<DownloadService> {
public:
    static constexpr qint64 kGibibyte = qint64(1) << 30;
    static constexpr int kRetries = 3;
    static constexpr char kWorkingFolder[] = "cv_offline";
    static constexpr char kTaskGroup[] = "cv_audio";

    // Without a downloader of its own, it makes the program's.
    DownloadService(std::shared_ptr<ApiClient> api, std::shared_ptr<DownloadDb> db,
                    std::shared_ptr<BackgroundDownloader> downloader = {});

    // Settings, written by start-up and the preference holders.
    bool wifiOnly = false;          // copied into each new task
    qint64 capBytes = 0;            // storage cap in bytes; 0 or less: none
    bool chargingOnly = false;
    ChargingProbe chargingProbe;    // asked when chargingOnly; none: no answer
    QString storageRoot;            // the folder new tasks write into; "" for the working folder
    QString desktopDir;             // the folder finished files go to; "" for the Downloads folder

    bool initialized() const { return m_initialized; }
    // Once per service: configures the downloader (notification texts, two transfers at once),
    // follows its updates and starts it, waiting only for its task store. The rows and tasks that
    // a stop left apart are put together again afterwards, without holding up the caller.
    QCoro::Task<> init();
    // Finishes once the rows and tasks that a stop left apart have been put together again.
    QFuture<void> reconciled() const { return m_reconciled.future(); }
    // For the end of the program: the downloader's updates are no longer taken in, those already
    // queued included. The downloader keeps its tasks, and the next start takes them up again.
    void stop() { m_stopped = true; }
    // 1 to 3 transfers at once until the program ends.
    QCoro::Task<> setConcurrency(int n);
    // Asks for the track's download into the download folder given (none: no folder).
    QCoro::Task<DownloadRequestResult> enqueue(TrackLight track, std::optional<QString> quality = std::nullopt,
                                               std::optional<qint64> folderId = std::nullopt);
    // The kind of network now: Wi-Fi-only tasks wait while mobile data is the only way out.
    void setNetwork(const QList<Connection>& connections);

    // Maintenance. A download still at work is cancelled with its removal, so that it never
    // comes back finished.
    QCoro::Task<> remove(DownloadRow row);
    QCoro::Task<> cancel(DownloadRow row);
    QCoro::Task<> pause(DownloadRow row);
    // A task the downloader cannot resume is queued again.
    QCoro::Task<> resume(DownloadRow row);
    // Requests each failed download again, into its folder.
    QCoro::Task<> retryFailed();
    // Every download and every task of ours goes, and the service forgets the list.
    QCoro::Task<> removeAll();
    // Removes the downloads finished at least that many days ago; answers how many.
    QCoro::Task<int> deleteOlderThan(int days);
    // Removes the downloads the service withdrew. Never fails.
    QCoro::Task<RevalidateResult> revalidate();
    // Requests the tracks with a source, in a folder of the album's name when it is not blank,
    // until the service's download limit; answers how many were queued.
    QCoro::Task<int> enqueueAll(QList<TrackLight> tracks, QString albumName, std::optional<QString> quality = std::nullopt);
    QCoro::Task<> setTrackFolder(DownloadRow row, std::optional<qint64> folderId);
    // Moves the finished file into the named download folder's place (none: no folder).
    QCoro::Task<> moveFileToFolder(DownloadRow row, std::optional<QString> folderName);
    QCoro::Task<> renameFolderWithFiles(qint64 folderId, QString name);
    QCoro::Task<> deleteFolderKeepFiles(qint64 folderId);
    // Where finished files land now: "" when there is no such folder.
    QString currentDesktopDir() const;

    const std::shared_ptr<BackgroundDownloader>& downloader() const { return m_downloader; }
    // Where new tasks write: the storage root, else the working folder in the application's data.
    QString workingFolder() const;

private:
    QCoro::Task<bool> overStorageCap();
    // The handler of every task update; a failure of it leaves a final update unacknowledged, to
    // come again at the next start.
    static QCoro::Task<> onUpdate(std::shared_ptr<DownloadService> self, TaskUpdate update);
    QCoro::Task<> complete(TaskUpdate update, qint64 postId, qint64 trackIndex);
    // `error`: the row's message, in the client's own words.
    QCoro::Task<> fail(TaskUpdate update, qint64 postId, qint64 trackIndex, QString error);
    // The update came from a task that is not its row's (or has no row): the task goes, with its
    // file, which the downloader removes so that it never takes away a newer task's file of that name.
    QCoro::Task<> dropStaleTask(TaskUpdate update);
    QCoro::Task<std::optional<QString>> folderName(qint64 folderId);
    // The folder of exactly that name, made when there is none.
    QCoro::Task<qint64> folderFor(QString name);
    QCoro::Task<> report(qint64 postId, qint64 trackIndex, QString status, qint64 size = 0);
    // After a stop: rows waiting for a task the downloader does not know get it again, tasks no
    // row owns are cancelled, part files no task owns go, and the folders of finished files are
    // the client's again.
    static QCoro::Task<> reconcile(std::shared_ptr<DownloadService> self);
    DownloadTask taskFor(const DownloadRow& row) const;
    DownloadTask taskFor(const TrackLight& track, const QString& url) const;

    std::shared_ptr<ApiClient> m_api;
    std::shared_ptr<DownloadDb> m_db;
    std::shared_ptr<BackgroundDownloader> m_downloader;
    // A track's request and the taking in of its finished file, one at a time.
    TrackTurns m_turns;
    bool m_initialized = false;
    bool m_stopped = false;
    QPromise<void> m_reconciled;
};

} // namespace lirafon
