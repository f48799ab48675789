// The index of music files in the chosen folders of the computer: one scan at a time walks the
// folders, reads the tags of new and changed files on its own threads and writes their rows in
// batches, then drops the rows of files that are gone. The scanner alone writes these rows. While
// it watches the scan folders, a scan starts on its own a few seconds after music in them changed.
#pragma once

#include "scan_progress.h"
#include "scan_steps.h"

#include "tree_watcher.h"

#include "core/storage/download_db/download_db.h"
#include "core/storage/preference_store.h"
#include "core/utils/clock.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QStringList>
#include <QThreadPool>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>

namespace lirafon {

class DeviceScanner : public QObject {
    Q_OBJECT

public:
    // Rows written per transaction. Each write makes the index's watchers read it again, so
    // fewer, larger transactions keep a first scan's database work from growing with the square
    // of the files. One batch is read while the one before it is written.
    static constexpr int kBatchSize = 500;
    // Roughly the pictures one batch may hold: a batch is read while the one before it is written,
    // so folders of large covers get smaller batches instead of hundreds of megabytes in memory.
    static constexpr qsizetype kBatchPictureBytes = 32 * 1024 * 1024;
    static constexpr int kMinBatchSize = 32;
    // Before any picture was read: small enough that a first batch of large covers stays bounded.
    static constexpr int kFirstBatchSize = 128;
    // Files in the next batch, given the picture bytes the last one read for its files.
    static int nextBatchSize(qsizetype pictureBytes, int files);
    // Files taken up between two progress values.
    static constexpr int kProgressStep = 10;
    // Progress steps that read nothing taken before the event loop gets a turn.
    static constexpr int kStepsPerSlice = 50;
    // How long the music must stay unchanged before the watcher's scan: a copy of an album is one
    // scan, not one per file.
    static constexpr std::chrono::seconds kDebounce{3};

    // `clock` times the watcher's wait.
    DeviceScanner(std::shared_ptr<DownloadDb> db, std::shared_ptr<PreferenceStore> preferences,
                  std::shared_ptr<Clock> clock = Clock::system());
    ~DeviceScanner() override;

    // The stored folders, in the order added.
    QStringList folders() const;
    // "Music" and "Downloads" of the home folder, those that exist.
    static QStringList defaultFolders();
    // The stored folders, or the defaults while none is stored.
    static QStringList scanFolders(const PreferenceStore& preferences);

    // Stores the folder as a clean absolute path, once, and lets its music be played.
    QCoro::Task<> addFolder(QString path);
    // Forgets the folder and drops the rows of the files in and below it.
    QCoro::Task<> removeFolder(QString path);
    // One scan; ignored while one runs. Only new files, and files changed since they were read,
    // are read again unless `full`. Errors other than unreadable folders and files reach the
    // caller, after the rows read so far were written.
    QCoro::Task<> scan(bool full = false);
    // The running scan stops at its next check, writing what it read.
    void cancel();
    QCoro::Task<ScanPermission> ensurePermission();
    // Watches the folders of a scan as they are now, ending any earlier watching; a change of
    // music in them starts an incremental scan once they have been quiet for kDebounce, unless a
    // scan is running then. Folders added or removed later are watched from the next start.
    QCoro::Task<> startWatching();
    QCoro::Task<> stopWatching();
    // Stops watching; progress is no longer sent.
    void dispose();

    ScanProgress currentProgress() const { return m_progress; }
    // False while some watched folder's changes go unnoticed: too many folders to watch them all.
    bool watchingWhole() const { return !m_watcher || m_watcher->watchingWhole(); }

signals:
    // Every value from now on.
    void progress(lirafon::ScanProgress value);
    void watchingWholeChanged();

private:
    QCoro::Task<> runScan(bool full);
    QCoro::Task<> collect(QString folder, QList<ListedEntry>* files);
    // Reads the batch's files on the scan's threads while the write before it (if any) runs,
    // waits for that write, then starts the batch's own, which the caller awaits in its turn.
    // The picture bytes it read.
    QCoro::Task<qsizetype> indexBatch(QList<ListedEntry> batch, std::optional<QCoro::Task<>>* writing);
    void emitProgress(ScanProgress value);
    void musicChanged();
    bool cancelled() const { return m_cancel->load(); }

    std::shared_ptr<DownloadDb> m_db;
    std::shared_ptr<PreferenceStore> m_preferences;
    std::shared_ptr<Clock> m_clock;
    ScanProgress m_progress;
    bool m_closed = false;
    // Shared with the listings on the scan's threads.
    std::shared_ptr<std::atomic_bool> m_cancel = std::make_shared<std::atomic_bool>(false);
    std::unique_ptr<TreeWatcher> m_watcher;
    std::unique_ptr<ClockTimer> m_debounce;
    // Listings and tag reads; Qt's global pool stays free for the renderer, which waits on it.
    QThreadPool m_pool;
};

} // namespace lirafon
