// The work of a scan that runs on the thread pool: listing one folder level with the statuses of
// its entries, telling from the index which of the found files must be read, and reading one
// music file into its index row.
#pragma once

#include "core/storage/download_db/download_companions.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>

namespace lirafon {

// A music file as listed, with its status.
struct ListedEntry {
    QString path;
    qint64 size = 0;
    QDateTime modified;
};

struct FolderLevel {
    QStringList folders;
    QList<ListedEntry> files;
};

// The folders a scan enters and the music files directly in `folder`, each in the order listed;
// links are neither followed nor listed, and a folder of the system's own file systems lists
// nothing. Stops early, with what it has, once `cancel` is set; a folder that cannot be read gives
// what was listed before.
FolderLevel listFolderLevel(const QString& folder, const std::shared_ptr<std::atomic_bool>& cancel);

// Path to the modified time stored with its row.
using IndexedTimes = QHash<QString, std::optional<QDateTime>>;

// A found file to read, with its position (from 1) among the files found.
struct FileToRead {
    int position = 0;
    ListedEntry file;
};

struct ScanPlan {
    // In the order found: all files when the scan is full, else the new ones and those changed
    // since they were read.
    QList<FileToRead> toRead;
    // The indexed paths that were not found, to be dropped when the scan completes.
    QStringList vanished;
};

// Compares the files found with the index. Takes both lists so that they are freed on the thread
// that plans.
ScanPlan planScan(QList<ListedEntry> files, IndexedTimes indexed, bool full);

// The index row of a listed music file: its tags, or its name as title when they cannot be read.
DeviceTracksCompanion indexedRow(const ListedEntry& file);

} // namespace lirafon
