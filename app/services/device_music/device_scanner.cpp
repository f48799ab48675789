/*
 * Keeps the index of music files in step with the folders stored in the preferences. A scan lists
 * the folders, compares the files found with the index, reads the new and changed ones in batches
 * while the batch before is being written, and last removes the rows of vanished files. Listing,
 * comparing and tag reading run on the scanner's own pool, whose threads share only the cancel
 * flag with this object. The watcher leads into the same scan: a change arms a timer, and the
 * timer starts it.
 */
#include "device_scanner.h"

#include "core/config/user_preferences.h"
#include "core/platform/client_files.h"
#include "core/utils/uncaught_errors.h"

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTimer>
#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <QtConcurrent>

#include <algorithm>
#include <utility>

namespace lirafon {

namespace {

QString scanFoldersKey()
{
    return QString::fromLatin1(preference_keys::kScanFolders);
}

// Adding and removing both use this form, so "/a/Music/" and "/a/b/../Music" are the same stored
// folder, "/a/Music".
QString cleanFolderPath(const QString& path)
{
    return QDir::cleanPath(QDir(path).absolutePath());
}

} // namespace

DeviceScanner::DeviceScanner(std::shared_ptr<DownloadDb> db, std::shared_ptr<PreferenceStore> preferences,
                             std::shared_ptr<Clock> clock)
    : m_db(std::move(db)), m_preferences(std::move(preferences)), m_clock(std::move(clock))
{
    // A core stays with the database's writer and the window: on two cores a second reader would
    // only take turns with them.
    m_pool.setMaxThreadCount(std::max(1, QThread::idealThreadCount() - 1));
}

DeviceScanner::~DeviceScanner() = default;

QStringList DeviceScanner::folders() const
{
    return m_preferences->getStringList(scanFoldersKey()).value_or(QStringList());
}

QStringList DeviceScanner::defaultFolders()
{
    QString home = qEnvironmentVariable("USERPROFILE");
    if (home.isEmpty())
        home = qEnvironmentVariable("HOME");
    if (home.isEmpty())
        return {};
    QStringList existing;
    for (const QString& candidate : {home + QStringLiteral("/Music"), home + QStringLiteral("/Downloads")}) {
        if (QFileInfo(candidate).isDir())
            existing.append(candidate);
    }
    return existing;
}

QStringList DeviceScanner::scanFolders(const PreferenceStore& preferences)
{
    const QStringList stored = preferences.getStringList(scanFoldersKey()).value_or(QStringList());
    return stored.isEmpty() ? defaultFolders() : stored;
}

QCoro::Task<> DeviceScanner::addFolder(QString path)
{
    const QString folder = cleanFolderPath(path);
    QStringList stored = folders();
    // A folder that is already stored moves to the end instead of being stored twice.
    stored.removeAll(folder);
    stored.append(folder);
    ClientFiles::instance().allowMusicFolder(folder);
    m_preferences->setStringList(scanFoldersKey(), stored);
    co_return;
}

QCoro::Task<> DeviceScanner::removeFolder(QString path)
{
    const QString folder = cleanFolderPath(path);
    QStringList stored = folders();
    stored.removeAll(folder);
    m_preferences->setStringList(scanFoldersKey(), stored);
    // The folder's own files and those below it; a sibling whose name merely begins with the
    // folder's ("Music Videos" beside "Music") keeps its rows.
    const QString below = folder.endsWith(u'/') ? folder : folder + u'/';
    auto reading = m_db->indexedPaths();
    const IndexedTimes indexed = co_await reading;
    QStringList removed;
    for (auto it = indexed.cbegin(); it != indexed.cend(); ++it) {
        if (it.key().startsWith(below))
            removed.append(it.key());
    }
    auto removing = m_db->removeDeviceTracks(removed);
    co_await removing;
}

QCoro::Task<> DeviceScanner::scan(bool full)
{
    // The progress value doubles as the lock: it is set below before the first suspension, so a
    // second call returns here.
    if (m_progress.scanning)
        co_return;
    // Cleared at the start of each scan, so a cancel sent while none runs has no effect on the
    // next.
    m_cancel->store(false);
    emitProgress({true, 0, 0});
    try {
        auto running = runScan(full);
        co_await running;
    } catch (...) {
        // Without this reset `scanning` would stay true after an error and every later scan would
        // be ignored.
        emitProgress({});
        throw;
    }
    emitProgress({});
}

QCoro::Task<> DeviceScanner::runScan(bool full)
{
    const QStringList folders = scanFolders(*m_preferences);
    if (folders.isEmpty())
        co_return;
    // What a scan indexes can be played, a default folder made after start-up included.
    for (const QString& folder : folders)
        ClientFiles::instance().allowMusicFolder(folder);

    QList<ListedEntry> files;
    for (const QString& folder : folders) {
        if (cancelled())
            break;
        emitProgress({true, int(files.size()), 0});
        auto collecting = collect(folder, &files);
        co_await collecting;
    }
    // A listing cut short must not reach the plan: files not yet listed would count as vanished
    // and lose their rows.
    if (cancelled())
        co_return;

    // Taken now, because the list is moved into the planning below.
    const int count = int(files.size());
    auto reading = m_db->indexedPaths();
    IndexedTimes indexed = co_await reading;
    // Every file found against the whole index, on the scan's threads: the window keeps answering.
    QFuture<ScanPlan> planning = QtConcurrent::run(&m_pool, &planScan, std::move(files), std::move(indexed), full);
    const ScanPlan plan = co_await planning;

    // The files are taken up a progress step at a time. Steps that read nothing cost no trip to
    // the threads, so the event loop gets its turn between slices of them.
    bool complete = true;
    QList<ListedEntry> batch;
    std::optional<QCoro::Task<>> writing;
    int batchSize = kFirstBatchSize;
    qsizetype next = 0;
    int stepsInSlice = 0;
    for (int taken = 0; taken < count;) {
        if (cancelled()) {
            complete = false;
            break;
        }
        // The last step may be shorter: 25 files are taken up as 10, 20, 25.
        taken = std::min(taken + kProgressStep, count);
        emitProgress({true, count, taken});
        // Positions count from 1, so with 10 taken up the files at positions 1 to 10 join the
        // batch.
        for (; next < plan.toRead.size() && plan.toRead[next].position <= taken; ++next)
            batch.append(plan.toRead[next].file);
        while (batch.size() >= batchSize) {
            auto indexing = indexBatch(batch.first(batchSize), &writing);
            batch.remove(0, batchSize);
            batchSize = nextBatchSize(co_await indexing, batchSize);
            stepsInSlice = 0;
        }
        // 50 steps of 10 files make a slice of 500; a batch that was read starts the count again,
        // since awaiting it already gave the event loop its turn.
        if (++stepsInSlice == kStepsPerSlice) {
            co_await QCoro::sleepFor(std::chrono::milliseconds(0));
            stepsInSlice = 0;
        }
    }
    // What was taken up before a cancel is still written.
    if (!batch.isEmpty()) {
        auto indexing = indexBatch(std::exchange(batch, {}), &writing);
        co_await indexing;
    }
    // The last write is awaited before any row is removed, so its failure ends the scan with the
    // vanished rows still in place.
    if (writing)
        co_await *writing;
    if (!complete)
        co_return;
    auto removing = m_db->removeDeviceTracks(plan.vanished);
    co_await removing;
}

// Depth first, one folder level per trip to the scan's threads.
QCoro::Task<> DeviceScanner::collect(QString folder, QList<ListedEntry>* files)
{
    // Used as a stack: the folder appended last is listed next.
    QStringList pending{folder};
    while (!pending.isEmpty()) {
        if (cancelled())
            co_return;
        QFuture<FolderLevel> listing = QtConcurrent::run(&m_pool, &listFolderLevel, pending.takeLast(), m_cancel);
        const FolderLevel level = co_await listing;
        // The level may have been cut short by the cancel, so it is dropped.
        if (cancelled())
            co_return;
        files->append(level.files);
        // Appended in reverse so that the first subfolder listed is the first taken: for a, b the
        // stack gets b, then a.
        for (auto it = level.folders.crbegin(); it != level.folders.crend(); ++it)
            pending.append(*it);
    }
}

// Divides the picture budget by the last batch's average per file. 128 files with 12,800,000 bytes
// give 100,001 each and a next batch of 335; at 1 MiB each the result, 31, is raised to 32.
// Without pictures the full 500 is used.
int DeviceScanner::nextBatchSize(qsizetype pictureBytes, int files)
{
    if (files <= 0 || pictureBytes <= 0)
        return kBatchSize;
    // The added 1 keeps the divisor above zero when there are fewer bytes than files.
    const qsizetype perFile = pictureBytes / files + 1;
    return int(std::clamp<qsizetype>(kBatchPictureBytes / perFile, kMinBatchSize, kBatchSize));
}

QCoro::Task<qsizetype> DeviceScanner::indexBatch(QList<ListedEntry> batch, std::optional<QCoro::Task<>>* writing)
{
    QFuture<QList<DeviceTracksCompanion>> reading =
        QtConcurrent::mapped(&m_pool, batch, &indexedRow).then([](QFuture<DeviceTracksCompanion> read) { return read.results(); });
    // A failed write ends the scan here, before the rows read meanwhile are written.
    if (*writing) {
        co_await **writing;
        writing->reset();
    }
    const QList<DeviceTracksCompanion> rows = co_await reading;
    qsizetype pictureBytes = 0;
    // The outer optional tells whether the column is set, the inner one whether the file has a
    // picture.
    for (const DeviceTracksCompanion& row : rows)
        pictureBytes += row.artwork && *row.artwork ? (*row.artwork)->size() : 0;
    // Left in the caller's slot without being awaited, so that the next batch can be read
    // meanwhile.
    writing->emplace(m_db->upsertDeviceTracks(rows));
    co_return pictureBytes;
}

void DeviceScanner::cancel()
{
    m_cancel->store(true);
}

QCoro::Task<ScanPermission> DeviceScanner::ensurePermission()
{
    co_return ScanPermission::notNeeded;
}

QCoro::Task<> DeviceScanner::startWatching()
{
    auto stopping = stopWatching();
    co_await stopping;
    // The watcher is made once and kept through stops, so its signals are connected once and a
    // change is not reported twice.
    if (!m_watcher) {
        m_watcher = std::make_unique<TreeWatcher>();
        connect(m_watcher.get(), &TreeWatcher::audioChanged, this, &DeviceScanner::musicChanged);
        connect(m_watcher.get(), &TreeWatcher::watchingWholeChanged, this, &DeviceScanner::watchingWholeChanged);
    }
    QFuture<void> watching = m_watcher->watch(scanFolders(*m_preferences));
    co_await watching;
}

QCoro::Task<> DeviceScanner::stopWatching()
{
    // Drops a scan that is still waiting for quiet; one already running goes on.
    m_debounce.reset();
    if (m_watcher)
        m_watcher->stop();
    co_return;
}

void DeviceScanner::musicChanged()
{
    // Each change replaces the waiting timer: changes at 0, 2 and 4 seconds lead to one scan at 7.
    m_debounce = m_clock->schedule(kDebounce, false, [this] {
        // A change met during a scan waits for a later one.
        if (!m_progress.scanning)
            detach(scan());
    });
}

void DeviceScanner::dispose()
{
    m_debounce.reset();
    if (m_watcher)
        m_watcher->stop();
    // A scan still running goes on updating `m_progress`, which scan() relies on, but sends no
    // more signals.
    m_closed = true;
}

void DeviceScanner::emitProgress(ScanProgress value)
{
    // Stored before the signal, so a slot that asks for currentProgress() gets the value just
    // sent.
    m_progress = value;
    if (!m_closed)
        emit progress(value);
}

} // namespace lirafon
