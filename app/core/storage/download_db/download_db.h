// The download database: the program's one local relational store, `lirafon_downloads.sqlite` in
// the user's Documents folder, holding the downloads, the music files found on the computer and
// the folders that group downloads. Making it touches no file: the first statement opens the file
// on the database's own thread and brings an older schema up to date. Every operation runs there,
// one at a time in the order issued, and answers on the caller's thread; a failed opening fails
// that statement and every later one with the same error, a DownloadDbUnreadable that names the
// file, which is left as it is. The change streams run their query again after each write through
// this object that touches what they read.
#pragma once

#include "change_stream.h"
#include "download_companions.h"
#include "download_db_unreadable.h"
#include "download_rows.h"
#include "download_status.h"
#include "write_queue.h"

#include "core/storage/offline_track.h"
#include "core/storage/sqlite_worker.h"
#include "core/utils/clock.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QObject>
#include <QStringList>

#include <memory>
#include <optional>

namespace lirafon {

// The columns a status change writes, each only when given.
struct DownloadStatusUpdate {
    std::optional<DownloadStatus> status;
    std::optional<double> progress;
    std::optional<QString> filePath;
    std::optional<qint64> sizeBytes;
    std::optional<QString> error;
    // Sets completed_at to the clock's now; false never clears it.
    bool markCompleted = false;
    // Writes only while the row's task is this one: an update of a task the row no longer has
    // changes nothing.
    std::optional<QString> ofTask;
};

class DownloadDb : public QObject {
public:
    static constexpr char kFileName[] = "lirafon_downloads.sqlite";

    // The file in the user's Documents folder unless one is given; `clock` stamps completions.
    explicit DownloadDb(std::shared_ptr<Clock> clock = Clock::system(), std::optional<QString> filePath = std::nullopt);
    ~DownloadDb() override;

    // The clock that stamps completions, for the ages measured against them.
    const std::shared_ptr<Clock>& clock() const { return m_clock; }

    // Downloads.
    QCoro::Task<std::optional<DownloadRow>> find(qint64 postId, qint64 trackIndex);
    QCoro::Task<> upsert(DownloadsCompanion row);
    // The number of rows changed, 0 or 1.
    QCoro::Task<int> updateStatus(qint64 postId, qint64 trackIndex, DownloadStatusUpdate update);
    // With `ofTask`, only while the row's task is that one.
    QCoro::Task<int> remove(qint64 postId, qint64 trackIndex, std::optional<QString> ofTask = std::nullopt);
    QCoro::Task<int> clear();
    QCoro::Task<int> setFolder(qint64 postId, qint64 trackIndex, std::optional<qint64> folderId);
    QCoro::Task<QList<DownloadRow>> byStatus(DownloadStatus status);
    QCoro::Task<QList<DownloadRow>> rowsInFolder(qint64 folderId);
    // The bytes of the completed downloads.
    QCoro::Task<qint64> totalBytes();
    // Newest first.
    std::shared_ptr<ChangeStream<QList<DownloadRow>>> watchAll();
    std::shared_ptr<ChangeStream<QList<DownloadRow>>> watchByStatus(const QList<DownloadStatus>& statuses);

    // Folders.
    // By name, in the engine's order of characters.
    std::shared_ptr<ChangeStream<QList<DownloadFolderRow>>> watchFolders();
    QCoro::Task<qint64> createFolder(QString name);
    QCoro::Task<int> renameFolder(qint64 id, QString name);
    // Takes the folder's downloads out of it and deletes it, both or neither.
    QCoro::Task<> deleteFolder(qint64 id);

    // Music files of the computer.
    // By title, without pictures.
    std::shared_ptr<ChangeStream<QList<DeviceTrackRow>>> watchDeviceTracks();
    QCoro::Task<QList<DeviceTrackRow>> allDeviceTracks();
    QCoro::Task<> upsertDeviceTrack(DeviceTracksCompanion row);
    // The rows in one transaction, waking the device-track stream once; nothing for none.
    QCoro::Task<> upsertDeviceTracks(QList<DeviceTracksCompanion> rows);
    QCoro::Task<> removeDeviceTracks(QStringList paths);
    // Each path with its modification time, none where it has none.
    QCoro::Task<QHash<QString, std::optional<QDateTime>>> indexedPaths();
    QCoro::Task<std::optional<QByteArray>> deviceArtwork(QString path);

    // The finished download of a track whose file is still there, for playback without the network.
    QCoro::Task<std::optional<OfflineTrack>> offlineTrack(qint64 postId, qint64 trackIndex);

    // Where the file lies when it cannot be read as this database (see DownloadDbUnreadable); none
    // once it is open. Opens it when no statement has yet.
    QCoro::Task<std::optional<QString>> unreadablePlace();

    // Delivers the answers of the statements issued, and of those they issue, for the end of the
    // program (see SqliteWorker::settle); false when the deadline came first.
    bool settle(QDeadlineTimer deadline) { return m_worker->settle(deadline); }

    // Where the file lies when none is given: the Documents folder, or none when there is none.
    static std::optional<QString> defaultFilePath();

private:
    struct Written {
        qint64 value = 0;
        TableChange change;
    };
    // Runs a write on the database's thread and, once it has ended, wakes the streams it concerns.
    // Callers name the future before awaiting it: GCC 12 destroys a capturing lambda made inside a
    // co_await expression twice.
    template<class Job>
    QFuture<qint64> write(Job job);
    template<class T>
    std::shared_ptr<ChangeStream<T>> stream(const QString& key, StreamTrigger trigger,
                                            typename ChangeStream<T>::Query query);
    void announce(qint64 write, const TableChange& change);

    std::shared_ptr<Clock> m_clock;
    std::shared_ptr<SqliteWorker> m_worker;
    std::shared_ptr<WriteQueue> m_writes = std::make_shared<WriteQueue>();
    QHash<QString, std::weak_ptr<ChangeStreamBase>> m_streams;
};

} // namespace lirafon
