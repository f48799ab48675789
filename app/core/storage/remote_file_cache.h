// The disk cache of remote files (covers, images) in the application's cache folder, shared by
// everything that shows or reads a network image, so that a file already fetched is not fetched
// again. Files are read and written on a worker thread of the cache's own, so a screen full of
// covers never waits on the disk; downloads run on the UI thread's event loop and go to their file
// as they arrive, never whole into memory.
#pragma once

#include "remote_file_store.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QHash>
#include <QPointer>
#include <QPromise>
#include <QString>
#include <QUrl>

#include <chrono>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QThreadPool;

namespace lirafon {

// What one download may take: a picture larger than the cap (declared, or found while reading) is
// given up, and so is one that falls silent or runs past its deadline.
struct RemoteFileLimits {
    qint64 maxBytes = 10 * 1024 * 1024;
    std::chrono::milliseconds silence{30'000};
    std::chrono::milliseconds deadline{60'000};
};

// Used on the UI thread only, while the application object exists.
class RemoteFileCache {
public:
    // The program's cache, over the files in directory(). It goes while the application object
    // still exists, as its network manager and worker must.
    static RemoteFileCache& instance();
    // The folder that holds the cached files.
    static QString directory();

    explicit RemoteFileCache(std::shared_ptr<RemoteFileStore> store);
    // Ends every fetch still under way: its download is aborted and its callers are answered
    // with nothing, from the event loop (once the application object has gone there is none, and
    // they stay suspended). What a fetch still has to finish no longer touches this cache.
    ~RemoteFileCache();
    RemoteFileCache(const RemoteFileCache&) = delete;
    RemoteFileCache& operator=(const RemoteFileCache&) = delete;

    // The file's bytes from the cache, or downloaded into the cache first; empty when it cannot be
    // fetched. Callers asking for one address at once share its read or download.
    QCoro::Task<QByteArray> bytes(QUrl url);

    // Keeps the files in `store` from now on (tests use a store of their own).
    void setStore(std::shared_ptr<RemoteFileStore> store);
    // Tests hold downloads to limits of their own.
    void setLimits(RemoteFileLimits limits) { m_limits = limits; }

private:
    // One address being fetched: the answer its callers wait for, and its download while one runs.
    struct Fetch {
        QPromise<QByteArray> answer;
        QPointer<QNetworkReply> reply;
        // Answered, by the fetch itself or by the cache's end.
        bool answered = false;
    };

    static QCoro::Task<> run(RemoteFileCache* cache, QUrl url, std::shared_ptr<Fetch> fetch);
    static void answer(Fetch& fetch, const QByteArray& body);
    // The coroutines below touch the cache only while their fetch is unanswered: once the cache's
    // end has answered it, the cache may be gone.
    QCoro::Task<QByteArray> read(QUrl url, std::shared_ptr<Fetch> fetch);
    // Downloads the file into the store, as it arrives; whether it was kept.
    QCoro::Task<bool> download(QUrl url, std::shared_ptr<RemoteFileStore> store, std::shared_ptr<Fetch> fetch);

    std::unique_ptr<QNetworkAccessManager> m_network;
    // One thread that never expires: the store is called from it alone.
    std::unique_ptr<QThreadPool> m_worker;
    std::shared_ptr<RemoteFileStore> m_store;
    RemoteFileLimits m_limits;
    QHash<QUrl, std::shared_ptr<Fetch>> m_pending;
};

} // namespace lirafon
