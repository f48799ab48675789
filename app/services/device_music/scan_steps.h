// The work of a scan that runs on the thread pool: listing one folder level with the statuses of
// its entries, and reading one music file into its index row.
#pragma once

#include "core/storage/download_db/download_companions.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <atomic>
#include <memory>

namespace lirafon {

struct ListedEntry {
    QString path;
    bool isFolder = false;
    qint64 size = 0;
    QDateTime modified;
};

// The folders a scan enters and the music files directly in `folder`, in the order listed; links
// are neither followed nor listed, and a folder of the system's own file systems lists nothing. Stops early, with what it has, once `cancel` is set; a folder
// that cannot be read gives what was listed before.
QList<ListedEntry> listFolderLevel(const QString& folder, const std::shared_ptr<std::atomic_bool>& cancel);

// The index row of a listed music file: its tags, or its name as title when they cannot be read.
DeviceTracksCompanion indexedRow(const ListedEntry& file);

} // namespace lirafon
