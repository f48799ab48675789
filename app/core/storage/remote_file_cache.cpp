#include "remote_file_cache.h"

#include "core/network/bounded_reply.h"
#include "core/utils/uncaught_errors.h"

#include <QCoreApplication>
#include <QFuture>
#include <QCoro/QCoroFuture>
#include <QCoro/QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPromise>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

namespace lirafon {

RemoteFileCache& RemoteFileCache::instance()
{
    static RemoteFileCache* cache = nullptr;
    if (!cache) {
        cache = new RemoteFileCache(diskFileStore(directory()));
        // Called by the application object's destructor before it lets go of its thread's data.
        qAddPostRoutine([] { delete std::exchange(cache, nullptr); });
    }
    return *cache;
}

QString RemoteFileCache::directory()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/remote_files");
}

RemoteFileCache::RemoteFileCache(std::shared_ptr<RemoteFileStore> store)
    : m_network(std::make_unique<QNetworkAccessManager>())
    , m_worker(std::make_unique<QThreadPool>())
    , m_store(std::move(store))
{
    m_worker->setMaxThreadCount(1);
    m_worker->setExpiryTimeout(-1);
}

RemoteFileCache::~RemoteFileCache()
{
    const QHash<QUrl, std::shared_ptr<Fetch>> pending = std::exchange(m_pending, {});
    for (const std::shared_ptr<Fetch>& fetch : pending)
        answer(*fetch, QByteArray());
    // An aborted download resumes at once and hands its file to the worker, which is still here;
    // the network manager would delete an unfinished reply without finishing it.
    for (const std::shared_ptr<Fetch>& fetch : pending) {
        if (fetch->reply)
            fetch->reply->abort();
    }
    m_network.reset();
    // Runs what was handed to it first.
    m_worker.reset();
}

void RemoteFileCache::setStore(std::shared_ptr<RemoteFileStore> store)
{
    m_store = std::move(store);
}

QCoro::Task<QByteArray> RemoteFileCache::bytes(QUrl url)
{
    std::shared_ptr<Fetch> fetch = m_pending.value(url);
    if (!fetch) {
        fetch = std::make_shared<Fetch>();
        fetch->answer.start();
        m_pending.insert(url, fetch);
        detach(run(this, url, fetch));
    }
    const QFuture<QByteArray> waiting = fetch->answer.future();
    co_return co_await waiting;
}

void RemoteFileCache::answer(Fetch& fetch, const QByteArray& body)
{
    fetch.answered = true;
    fetch.answer.addResult(body);
    fetch.answer.finish();
}

QCoro::Task<> RemoteFileCache::run(RemoteFileCache* cache, QUrl url, std::shared_ptr<Fetch> fetch)
{
    QCoro::Task<QByteArray> reading = cache->read(url, fetch);
    const QByteArray body = co_await reading;
    if (fetch->answered)
        co_return;
    cache->m_pending.remove(url);
    answer(*fetch, body);
}

QCoro::Task<QByteArray> RemoteFileCache::read(QUrl url, std::shared_ptr<Fetch> fetch)
{
    const std::shared_ptr<RemoteFileStore> store = m_store;
    // Named, not a temporary of the co_await: GCC 12 destroys a lambda temporary there twice.
    const QFuture<QByteArray> reading = QtConcurrent::run(m_worker.get(), [store, url] { return store->read(url); });
    const QByteArray cached = co_await reading;
    if (!cached.isEmpty() || fetch->answered)
        co_return cached;
    QCoro::Task<bool> downloading = download(url, store, fetch);
    const bool downloaded = co_await downloading;
    if (!downloaded || fetch->answered)
        co_return QByteArray();
    const QFuture<QByteArray> kept = QtConcurrent::run(m_worker.get(), [store, url] { return store->read(url); });
    co_return co_await kept;
}

QCoro::Task<bool> RemoteFileCache::download(QUrl url, std::shared_ptr<RemoteFileStore> store, std::shared_ptr<Fetch> fetch)
{
    // The file being written, touched on the worker thread alone, in the order of the calls.
    auto file = std::make_shared<std::unique_ptr<RemoteFileStore::Writing>>();
    QThreadPool* const worker = m_worker.get();
    worker->start([store, url, file] { *file = store->write(url); });

    QNetworkRequest request(url);
    request.setTransferTimeout(int(m_limits.silence.count()));
    const QPointer<QNetworkReply> reply = m_network->get(request);
    fetch->reply = reply;
    // Later, not at once: the download may end inside the reply's own signal. A reply whose
    // network manager has gone went with it.
    const auto release = qScopeGuard([reply] {
        if (reply)
            reply->deleteLater();
    });
    const BoundedReply bounded(reply, m_limits.silence, m_limits.deadline, m_limits.maxBytes,
                               [worker, file](const QByteArray& piece) {
                                   worker->start([file, piece] {
                                       if (*file)
                                           (*file)->append(piece);
                                   });
                               });
    co_await reply.data();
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
