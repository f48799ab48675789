#include "remote_file_cache.h"

#include "core/network/bounded_reply.h"
#include "core/utils/uncaught_errors.h"

#include <QCoreApplication>
#include <QCoro/QCoroFuture>
#include <QCoro/QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPromise>
#include <QStandardPaths>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

namespace lirafon {

RemoteFileCache& RemoteFileCache::instance()
{
    static RemoteFileCache cache;
    return cache;
}

QString RemoteFileCache::directory()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/remote_files");
}

RemoteFileCache::RemoteFileCache()
    : m_network(new QNetworkAccessManager(QCoreApplication::instance()))
    , m_worker(new QThreadPool(QCoreApplication::instance()))
    , m_store(diskFileStore(directory()))
{
    m_worker->setMaxThreadCount(1);
    m_worker->setExpiryTimeout(-1);
}

void RemoteFileCache::setStore(std::shared_ptr<RemoteFileStore> store)
{
    m_store = std::move(store);
}

QCoro::Task<QByteArray> RemoteFileCache::bytes(QUrl url)
{
    if (const auto pending = m_pending.constFind(url); pending != m_pending.cend()) {
        const QFuture<QByteArray> waiting = *pending;
        co_return co_await waiting;
    }
    auto promise = std::make_shared<QPromise<QByteArray>>();
    const QFuture<QByteArray> waiting = promise->future();
    promise->start();
    m_pending.insert(url, waiting);
    detach(fetchInto(this, url, promise));
    co_return co_await waiting;
}

QCoro::Task<> RemoteFileCache::fetchInto(RemoteFileCache* cache, QUrl url, std::shared_ptr<QPromise<QByteArray>> promise)
{
    const QByteArray body = co_await cache->fetch(url);
    cache->m_pending.remove(url);
    promise->addResult(body);
    promise->finish();
}

QCoro::Task<QByteArray> RemoteFileCache::fetch(QUrl url)
{
    const std::shared_ptr<RemoteFileStore> store = m_store;
    // Named, not a temporary of the co_await: GCC 12 destroys a lambda temporary there twice.
    const QFuture<QByteArray> reading = QtConcurrent::run(m_worker, [store, url] { return store->read(url); });
    const QByteArray cached = co_await reading;
    if (!cached.isEmpty())
        co_return cached;
    if (!co_await download(url, store))
        co_return QByteArray();
    const QFuture<QByteArray> kept = QtConcurrent::run(m_worker, [store, url] { return store->read(url); });
    co_return co_await kept;
}

QCoro::Task<bool> RemoteFileCache::download(QUrl url, std::shared_ptr<RemoteFileStore> store)
{
    // The file being written, touched on the worker thread alone, in the order of the calls.
    auto file = std::make_shared<std::unique_ptr<RemoteFileStore::Writing>>();
    QThreadPool* const worker = m_worker;
    worker->start([store, url, file] { *file = store->write(url); });

    QNetworkRequest request(url);
    request.setTransferTimeout(int(m_limits.silence.count()));
    const std::unique_ptr<QNetworkReply> reply{m_network->get(request)};
    const BoundedReply bounded(reply.get(), m_limits.silence, m_limits.deadline, m_limits.maxBytes,
                               [worker, file](const QByteArray& piece) {
                                   worker->start([file, piece] {
                                       if (*file)
                                           (*file)->append(piece);
                                   });
                               });
    co_await reply.get();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool whole = !bounded.tooLarge() && !bounded.cutShort() && reply->error() == QNetworkReply::NoError && status >= 200 && status <= 299;
    const QFuture<bool> finishing = QtConcurrent::run(worker, [store, file, whole] {
        const bool kept = whole && *file;
        if (kept)
            (*file)->commit();
        file->reset();
        return kept;
    });
    co_return co_await finishing;
}

} // namespace lirafon
