/*
 * Joins the scanner and the index of music files to the holders that the interface reads. The
 * scanner is built from the database, the preferences and the clock; its progress signal feeds one
 * stream, and a separate holder keeps its folder watching on while it lives. Rows come from a
 * watched query, pass through the search filter and can then be grouped by a key. No row is
 * written here: a scan writes them, and the watched query brings the change back.
 */
#include "device_music_holders.h"

#include "device_music_texts.h"

#include "core/state/clock_provider.h"
#include "core/utils/uncaught_errors.h"
#include "services/download/download_holders.h"

namespace lirafon {

namespace {

// The pointer is taken by value so that the detached coroutine keeps the scanner alive until the
// call has ended.
QCoro::Task<> startWatching(std::shared_ptr<DeviceScanner> scanner)
{
    co_await scanner->startWatching();
}

QCoro::Task<> stopWatching(std::shared_ptr<DeviceScanner> scanner)
{
    co_await scanner->stopWatching();
}

// Expects `query` in lower case already, as only the row's texts are lowered here.
bool holdsQuery(const DeviceTrackRow& row, const QString& query)
{
    return row.title.toLower().contains(query) || row.artist.toLower().contains(query) || row.album.toLower().contains(query);
}

} // namespace

DeviceTrackGroups groupDeviceTracks(const QList<DeviceTrackRow>& rows, const std::function<QString(const DeviceTrackRow&)>& key)
{
    DeviceTrackGroups groups;
    // Holds positions, not pointers: appending a group may move the list's storage.
    QHash<QString, qsizetype> at;
    for (const DeviceTrackRow& row : rows) {
        QString name = key(row).trimmed();
        if (name.isEmpty())
            name = QString::fromUtf8(device_music_texts::kUnknownGroup);
        const auto found = at.constFind(name);
        if (found != at.cend()) {
            groups[*found].second.append(row);
        } else {
            // Has to come before the append: the size at this moment is the new group's index, 0
            // for the first.
            at.insert(name, groups.size());
            groups.append({name, {row}});
        }
    }
    return groups;
}

const Provider<std::shared_ptr<DeviceScanner>> deviceScannerProvider([](RefHandle ref) {
    auto scanner = std::make_shared<DeviceScanner>(ref->watch(downloadDbProvider), ref->watch(prefsProvider), ref->watch(clockProvider));
    ref->onDispose([scanner] { scanner->dispose(); });
    return scanner;
});

const StreamProvider<ScanProgress> scanProgressProvider([](StreamRefHandle<ScanProgress> ref) {
    const std::shared_ptr<DeviceScanner> scanner = ref->watch(deviceScannerProvider);
    // With the ref's context as receiver, Qt ends the connection when that object is destroyed.
    QObject::connect(scanner.get(), &DeviceScanner::progress, ref->context(),
                     [r = ref.get()](const ScanProgress& progress) { r->add(progress); });
});

const Provider<bool> folderWatcherProvider([](RefHandle ref) {
    const std::shared_ptr<DeviceScanner> scanner = ref->watch(deviceScannerProvider);
    detach(startWatching(scanner));
    ref->onDispose([scanner] { detach(stopWatching(scanner)); });
    return true;
});

const StreamProvider<QList<DeviceTrackRow>> deviceTracksProvider([](StreamRefHandle<QList<DeviceTrackRow>> ref) {
    detail::followQuery(ref, ref->read(downloadDbProvider)->watchDeviceTracks());
});

const Provider<QList<DeviceTrackRow>> filteredDeviceTracksProvider([](RefHandle ref) {
    const AsyncValue<QList<DeviceTrackRow>> tracks = ref->watch(deviceTracksProvider);
    const QString query = ref->watch(deviceSearchProvider).trimmed().toLower();
    // An error gives an empty list even when an earlier value is still held.
    QList<DeviceTrackRow> rows = tracks.hasValue() && !tracks.hasError() ? tracks.value() : QList<DeviceTrackRow>();
    if (!query.isEmpty())
        rows.removeIf([&query](const DeviceTrackRow& row) { return !holdsQuery(row, query); });
    return rows;
});

const Family<detail::FutureKind<std::optional<QByteArray>>, QString> deviceArtworkProvider =
    FutureProvider<std::optional<QByteArray>>::family<QString>([](RefHandle ref, QString path) -> QCoro::Task<std::optional<QByteArray>> {
        const std::shared_ptr<DownloadDb> db = ref->read(downloadDbProvider);
        co_return co_await db->deviceArtwork(std::move(path));
    }).autoDispose();

std::shared_ptr<DeviceScanner> ScannerActions::scanner(const RefHandle& ref)
{
    return ref->read(deviceScannerProvider);
}

} // namespace lirafon
