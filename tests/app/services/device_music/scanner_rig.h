// A scanner over a real database file and preference file in a temporary folder of its own.
#pragma once

#include "await.h"

#include "core/storage/download_db/download_db.h"
#include "core/storage/preference_store.h"
#include "services/device_music/device_scanner.h"

#include <QHash>
#include <QTemporaryDir>

#include <memory>

namespace lirafon::test {

// Builds the database, the preferences and then the scanner over both, and wraps the scanner's
// tasks in calls that block until they end. A test adds folders with scanOnly(), runs scan() and
// reads the result with rows(), which asks the database and not the scanner. The members are built
// in the order they are declared, and each step uses the ones before it.
struct ScannerRig {
    // Declared first so that it is destroyed last: the folder goes only after the scanner and the
    // rig's hold on the database.
    QTemporaryDir dir;
    std::shared_ptr<DownloadDb> db;
    std::shared_ptr<PreferenceStore> preferences;
    std::shared_ptr<Clock> scannerClock;
    std::unique_ptr<DeviceScanner> scanner;

    // `clock` times the watcher's wait.
    explicit ScannerRig(std::shared_ptr<Clock> clock = Clock::system())
        : db(std::make_shared<DownloadDb>(Clock::system(), dir.filePath(QStringLiteral("lirafon_downloads.sqlite")))),
          preferences(std::make_shared<PreferenceStore>(dir.filePath(QStringLiteral("preferences.json")))),
          scannerClock(std::move(clock)), scanner(std::make_unique<DeviceScanner>(db, preferences, scannerClock))
    {
    }

    QString path(const QString& relative) const { return dir.filePath(relative); }
    QString databaseFile() const { return dir.filePath(QStringLiteral("lirafon_downloads.sqlite")); }

    // Stores the folders as the scan folders.
    void scanOnly(const QStringList& folders)
    {
        for (const QString& folder : folders)
            await(scanner->addFolder(folder));
    }

    void scan(bool full = false) { await(scanner->scan(full), 120000); }

    QHash<QString, DeviceTrackRow> rows()
    {
        QHash<QString, DeviceTrackRow> byPath;
        for (const DeviceTrackRow& row : await(db->allDeviceTracks()))
            byPath.insert(row.path, row);
        return byPath;
    }
};

} // namespace lirafon::test
