// The holders of downloads: the database's change streams of rows and folders, the counts and
// totals drawn from them, the clean-up effects, and the storage path shown to the listener. Each
// lives for the whole run once first read, so that its query stays open.
#pragma once

#include "download_service.h"

#include "core/state/root_providers.h"
#include "core/state/state.h"

#include <QHash>
#include <QVariantMap>

namespace lirafon {

namespace detail {

// Follows a query of the download database: each result, and each failure as the holder's error.
template<class T>
void followQuery(const StreamRefHandle<T>& ref, std::shared_ptr<ChangeStream<T>> stream)
{
    stream->listen(
        ref->context(), [r = ref.get(), stream](const T& value) { r->add(value); },
        [r = ref.get()](std::exception_ptr error) { r->addError(std::move(error)); });
}

} // namespace detail

// Finished downloads per folder id. QML reads it as an object keyed by the id: counts[folder.id].
struct DownloadFolderCounts : QHash<qint64, int> {
    using QHash::QHash;
    QVariantMap qmlValue() const;
};

// Every download, newest first.
extern const StreamProvider<QList<DownloadRow>> downloadsProvider;
// Queued, running and paused downloads.
extern const StreamProvider<QList<DownloadRow>> activeDownloadsProvider;
extern const StreamProvider<QList<DownloadRow>> completedDownloadsProvider;
extern const StreamProvider<QList<DownloadRow>> failedDownloadsProvider;
// The download folders by name.
extern const StreamProvider<QList<DownloadFolderRow>> downloadFoldersProvider;
// Finished downloads per folder id; downloads without a folder are not counted. Empty while the
// finished downloads load or fail.
extern const Provider<DownloadFolderCounts> downloadFolderCountsProvider;
// The finished downloads of one folder, by its id; 0 (no folder id is 0) gives those without a
// folder. Empty while the finished downloads load or fail.
extern const Family<detail::ValueKind<QList<DownloadRow>>, qint64> downloadsInFolderProvider;
// The bytes of the finished downloads, counted again whenever a download changes.
extern const FutureProvider<qint64> storageUsedProvider;
// Deletes the finished downloads older than the auto-delete age when first watched and whenever
// the age changes; the root view watches it for the whole run.
extern const Provider<bool> downloadCleanerProvider;
// Drops the downloads the service withdrew when first watched and whenever the listener signs in
// or out.
extern const Provider<bool> downloadRevalidatorProvider;
// Where finished files land now, "" when nowhere; found again when the chosen folder changes.
extern const FutureProvider<QString> desktopDownloadPathProvider;
// Removable storage folders: none on the desktop.
extern const FutureProvider<QStringList> externalStoragesProvider;

} // namespace lirafon
