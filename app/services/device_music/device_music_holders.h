// The holders of device music: the one scanner with its progress and folder watcher, the index of
// music files, the search text and the index filtered by it, one file's picture, and the grouping
// of rows by folder, artist or album. Each but the pictures lives for the whole run once read.
#pragma once

#include "device_scanner.h"

#include "core/state/root_providers.h"
#include "core/state/state.h"

#include <QList>
#include <QPair>

#include <functional>

namespace lirafon {

// Group names in the order their first row was met, each with its rows in the input's order.
using DeviceTrackGroups = QList<QPair<QString, QList<DeviceTrackRow>>>;

// Groups by the key of each row, trimmed; rows with a blank key go to the unknown group.
DeviceTrackGroups groupDeviceTracks(const QList<DeviceTrackRow>& rows, const std::function<QString(const DeviceTrackRow&)>& key);

// The scanner over the download database and the preferences; disposed with the holder.
extern const Provider<std::shared_ptr<DeviceScanner>> deviceScannerProvider;
// Each progress value the scanner sends; no value before the first.
extern const StreamProvider<ScanProgress> scanProgressProvider;
// Watches the scan folders from its first read; stops when disposed.
extern const Provider<bool> folderWatcherProvider;
// Every indexed file by title, without pictures.
extern const StreamProvider<QList<DeviceTrackRow>> deviceTracksProvider;

class DeviceSearchController : public Notifier<QString> {
    Q_OBJECT

public:
    QString build(RefHandle) { return {}; }
    Q_INVOKABLE void set(const QString& text) { setState(text); }
};

inline const NotifierProvider<DeviceSearchController> deviceSearchProvider;

// The indexed files whose title, artist or album holds the search text, in any case; all of them
// for a blank search, none while the index loads or fails.
extern const Provider<QList<DeviceTrackRow>> filteredDeviceTracksProvider;
// The picture of the file at a path; dropped when nothing shows it.
extern const Family<detail::FutureKind<std::optional<QByteArray>>, QString> deviceArtworkProvider;

namespace ScannerActions {
// The scanner, read without being watched, for a screen's actions.
std::shared_ptr<DeviceScanner> scanner(const RefHandle& ref);
} // namespace ScannerActions

} // namespace lirafon
