#include "remote_file_cache.h"

#include <QCoreApplication>
#include <QCoro/QCoroNetworkReply>
#include <QDateTime>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QStandardPaths>

#include <memory>

namespace lirafon {

namespace {

constexpr int kTransferTimeoutMs = 30'000;
constexpr int kKeptDays = 30;

} // namespace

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
    , m_cache(new QNetworkDiskCache(m_network))
{
    m_cache->setCacheDirectory(directory());
}

QCoro::Task<QByteArray> RemoteFileCache::bytes(QUrl url)
{
    if (const std::unique_ptr<QIODevice> cached{m_cache->data(url)})
        co_return cached->readAll();

    QNetworkRequest request(url);
    request.setTransferTimeout(kTransferTimeoutMs);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    const std::unique_ptr<QNetworkReply> reply{co_await m_network->get(request)};
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status < 200 || status > 299)
        co_return QByteArray();
    const QByteArray body = reply->readAll();

    // Kept whatever the reply's caching headers say: a cover does not change under its address.
    QNetworkCacheMetaData entry;
    entry.setUrl(url);
    entry.setSaveToDisk(true);
    entry.setLastModified(QDateTime::currentDateTimeUtc());
    entry.setExpirationDate(QDateTime::currentDateTimeUtc().addDays(kKeptDays));
    if (QIODevice* file = m_cache->prepare(entry)) {
        file->write(body);
        m_cache->insert(file);
    }
    co_return body;
}

} // namespace lirafon
