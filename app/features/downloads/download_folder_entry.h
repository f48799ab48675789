// A download folder as the downloads screen lists it: the folder and its number of finished
// downloads, one row of a model, so that a count that changes changes only its row.
#pragma once

#include "core/storage/download_db/download_rows.h"

#include <QObject>
#include <QtQmlIntegration>

namespace lirafon {

struct DownloadFolderEntry {
    Q_GADGET
    QML_VALUE_TYPE(downloadFolderEntry)
    Q_PROPERTY(lirafon::DownloadFolderRow folder MEMBER folder)
    // The folder's id as QML numbers hold it.
    Q_PROPERTY(double id READ folderId)
    Q_PROPERTY(QString name READ name)
    Q_PROPERTY(int count MEMBER count)

public:
    DownloadFolderRow folder;
    int count = 0;

    qint64 id() const { return folder.id; }
    double folderId() const { return double(folder.id); }
    QString name() const { return folder.name; }

    friend bool operator==(const DownloadFolderEntry&, const DownloadFolderEntry&) = default;
};

} // namespace lirafon
