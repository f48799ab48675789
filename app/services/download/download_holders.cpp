/*
 * Defines the providers through which the client sees its downloads. The stream providers follow
 * database queries, and the folder counts and folder lists are worked out from the completed rows,
 * so they change with that stream. Storage use asks the database again whenever the list of
 * downloads changes. Two more providers exist mainly for what they start when built: deleting old
 * downloads and revalidating, both left to run on their own while the provider returns a plain
 * flag.
 */
#include "download_holders.h"

#include "download_preferences.h"

#include "core/utils/uncaught_errors.h"
#include "providers/auth_controller.h"

namespace lirafon {

namespace {

StreamProvider<QList<DownloadRow>> rowsOfStatus(QList<DownloadStatus> statuses)
{
    return StreamProvider<QList<DownloadRow>>([statuses](StreamRefHandle<QList<DownloadRow>> ref) {
        detail::followQuery(ref, ref->read(downloadDbProvider)->watchByStatus(statuses));
    });
}

// The finished downloads as far as they are known: none while they load or fail.
QList<DownloadRow> completedRows(const RefHandle& ref)
{
    const AsyncValue<QList<DownloadRow>> completed = ref->watch(completedDownloadsProvider);
    // A value that comes together with an error, as one kept from before a failure, counts as none
    // too. Watching here makes the calling provider rebuild with the completed rows.
    return completed.hasValue() && !completed.hasError() ? completed.value() : QList<DownloadRow>();
}

QCoro::Task<> cleanUp(std::shared_ptr<DownloadService> service, RefHandle ref, int days)
{
    // A rebuild meanwhile starts a deletion of its own, which refreshes the total.
    const int removed = co_await service->deleteOlderThan(days);
    // The provider may have been disposed of during the wait, so its ref is checked before use.
    // With nothing removed, the total still holds.
    if (removed > 0 && ref->mounted())
        ref->invalidate(storageUsedProvider);
}

// The coroutine keeps its own share of the service, which therefore lives until the work is done.
QCoro::Task<> revalidate(std::shared_ptr<DownloadService> service)
{
    co_await service->revalidate();
}

} // namespace

const StreamProvider<QList<DownloadRow>> downloadsProvider([](StreamRefHandle<QList<DownloadRow>> ref) {
    detail::followQuery(ref, ref->read(downloadDbProvider)->watchAll());
});

// Paused downloads count as active, so a row stays in this list when it is paused and resumed.
const StreamProvider<QList<DownloadRow>> activeDownloadsProvider =
    rowsOfStatus({DownloadStatus::queued, DownloadStatus::running, DownloadStatus::paused});
const StreamProvider<QList<DownloadRow>> completedDownloadsProvider = rowsOfStatus({DownloadStatus::completed});
const StreamProvider<QList<DownloadRow>> failedDownloadsProvider = rowsOfStatus({DownloadStatus::failed});

const StreamProvider<QList<DownloadFolderRow>> downloadFoldersProvider([](StreamRefHandle<QList<DownloadFolderRow>> ref) {
    detail::followQuery(ref, ref->read(downloadDbProvider)->watchFolders());
});

QVariantMap DownloadFolderCounts::qmlValue() const
{
    QVariantMap byId;
    // Keys of a QVariantMap are strings: a count of 3 for folder 7 becomes "7": 3, and QML has to
    // look it up by that text.
    for (auto it = cbegin(); it != cend(); ++it)
        byId.insert(QString::number(it.key()), it.value());
    return byId;
}

const Provider<DownloadFolderCounts> downloadFolderCountsProvider([](RefHandle ref) {
    DownloadFolderCounts counts;
    // Rows without a folder are not counted, and a folder with no completed download has no entry
    // rather than a zero.
    for (const DownloadRow& row : completedRows(ref)) {
        if (row.folderId)
            ++counts[*row.folderId];
    }
    return counts;
});

const Family<detail::ValueKind<QList<DownloadRow>>, qint64> downloadsInFolderProvider =
    Provider<QList<DownloadRow>>::family<qint64>([](RefHandle ref, qint64 folderId) {
        QList<DownloadRow> rows = completedRows(ref);
        // Folder 0 stands for no folder: a row without an id is read as 0, so asking for 0 lists
        // the loose downloads. The filter works on a copy and leaves the shared list alone.
        rows.removeIf([folderId](const DownloadRow& row) { return row.folderId.value_or(0) != folderId; });
        return rows;
    });

const FutureProvider<qint64> storageUsedProvider([](RefHandle ref) -> QCoro::Task<qint64> {
    // Watched just to run again on each change; the sum itself comes from the database.
    ref->watch(downloadsProvider);
    const std::shared_ptr<DownloadDb> db = ref->read(downloadDbProvider);
    co_return co_await db->totalBytes();
});

const Provider<bool> downloadCleanerProvider([](RefHandle ref) {
    const int days = ref->watch(autoDeleteAgeProvider);
    // An age of zero or less turns deletion off. A changed age rebuilds this provider and starts a
    // new pass.
    if (days > 0)
        detach(cleanUp(ref->read(downloadServiceProvider), ref, days));
    return days > 0;
});

const Provider<bool> downloadRevalidatorProvider([](RefHandle ref) {
    // Selecting the one flag keeps other changes of the sign-in state from starting a
    // revalidation. It runs on the first build and then on signing in as well as out.
    const bool signedIn = ref->watch(authProvider.select(&AuthState::isSignedIn));
    detach(revalidate(ref->read(downloadServiceProvider)));
    return signedIn;
});

const FutureProvider<QString> desktopDownloadPathProvider([](RefHandle ref) -> QCoro::Task<QString> {
    // A changed setting triggers the rebuild, but the path returned is the one the service
    // reports.
    ref->watch(desktopDownloadDirProvider);
    co_return ref->read(downloadServiceProvider)->currentDesktopDir();
});

// Gives an empty list in every case, so users of it see no external storage.
const FutureProvider<QStringList> externalStoragesProvider([](RefHandle) -> QCoro::Task<QStringList> {
    co_return QStringList();
});

} // namespace lirafon
