#include "remote_file_store.h"

#include <QDateTime>
#include <QIODevice>
#include <QNetworkDiskCache>

namespace lirafon {

namespace {

constexpr int kKeptDays = 30;

class DiskFileStore final : public RemoteFileStore {
public:
    explicit DiskFileStore(const QString& directory) { m_cache.setCacheDirectory(directory); }

    QByteArray read(const QUrl& address) override
    {
        const std::unique_ptr<QIODevice> cached{m_cache.data(address)};
        return cached ? cached->readAll() : QByteArray();
    }

    void write(const QUrl& address, const QByteArray& bytes) override
    {
        QNetworkCacheMetaData entry;
        entry.setUrl(address);
        entry.setSaveToDisk(true);
        entry.setLastModified(QDateTime::currentDateTimeUtc());
        entry.setExpirationDate(QDateTime::currentDateTimeUtc().addDays(kKeptDays));
        if (QIODevice* file = m_cache.prepare(entry)) {
            file->write(bytes);
            m_cache.insert(file);
        }
    }

private:
    QNetworkDiskCache m_cache;
};

} // namespace

std::unique_ptr<RemoteFileStore> diskFileStore(const QString& directory)
{
    return std::make_unique<DiskFileStore>(directory);
}

} // namespace lirafon
