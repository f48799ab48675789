// The disk cache of remote files (covers, images) in the application's cache folder, shared by
// everything that shows or reads a network image, so that a file already fetched is not fetched
// again.
#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkDiskCache;

namespace lirafon {

// Used on the UI thread only, while the application object exists.
class RemoteFileCache {
public:
    static RemoteFileCache& instance();
    // The folder that holds the cached files.
    static QString directory();

    // The file's bytes from the cache, or downloaded into the cache first; empty when it cannot be
    // fetched.
    QCoro::Task<QByteArray> bytes(QUrl url);

private:
    RemoteFileCache();

    // Owned by the application object, so that they go before it does.
    QNetworkAccessManager* m_network;
    QNetworkDiskCache* m_cache;
};

} // namespace lirafon
