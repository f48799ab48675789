// The covers of music files on the computer as image files, for the play queue and the player,
// which show covers by path: the picture stored in a file's index row, written once into a folder
// only the user may read.
#pragma once

#include "core/storage/download_db/download_db.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>

namespace lirafon {

class DeviceCoverCache {
public:
    // `folder` defaults to the "device_covers" folder in the cache folder.
    explicit DeviceCoverCache(std::shared_ptr<DownloadDb> db, QString folder = defaultFolder());

    static QString defaultFolder();

    // The image file of the music file's picture, "" when it has none or anything fails.
    QCoro::Task<QString> coverFor(QString path);

    // Where the picture of the music file at `path` is kept.
    QString fileFor(const QString& path) const;

private:
    std::shared_ptr<DownloadDb> m_db;
    QString m_folder;
};

} // namespace lirafon
