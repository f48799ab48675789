/*
 * Files pass through a QNetworkDiskCache in two steps: prepare gives a device that takes the
 * pieces, and insert turns it into an entry that later reads can find. Until then, removing the
 * address drops the partial file. The store owns the cache and each writing only borrows it, so
 * the store must outlive its writings.
 */
#include "remote_file_store.h"

#include <QDateTime>
#include <QIODevice>
#include <QNetworkDiskCache>

namespace lirafon {

namespace {

constexpr int kKeptDays = 30;

// The disk cache writes a picture's bytes straight to its file as they come.
class DiskFileWriting final : public RemoteFileStore::Writing {
public:
    DiskFileWriting(QNetworkDiskCache& cache, QUrl address, QIODevice* file)
        : m_cache(cache), m_address(std::move(address)), m_file(file)
    {
    }

    ~DiskFileWriting() override
    {
        // Removing an address whose file is still being written gives that file up.
        if (m_file)
            m_cache.remove(m_address);
    }

    void append(const QByteArray& piece) override
    {
        // A short write, say 4096 of 8192 bytes on a full disk, drops the entry. The removal
        // destroys the device, which the cache owns, so the cleared pointer turns later calls into
        // no-ops.
        if (m_file && m_file->write(piece) != piece.size()) {
            m_cache.remove(m_address);
            m_file = nullptr;
        }
    }

    void commit() override
    {
        // The pointer is cleared in the same step, so the destructor does not remove the entry
        // just inserted.
        if (m_file)
            m_cache.insert(std::exchange(m_file, nullptr));
    }

private:
    QNetworkDiskCache& m_cache;
    QUrl m_address;
    QIODevice* m_file;
};

class DiskFileStore final : public RemoteFileStore {
public:
    explicit DiskFileStore(const QString& directory) { m_cache.setCacheDirectory(directory); }

    QByteArray read(const QUrl& address) override
    {
        const std::unique_ptr<QIODevice> cached{m_cache.data(address)};
        return cached ? cached->readAll() : QByteArray();
    }

    std::unique_ptr<Writing> write(const QUrl& address) override
    {
        QNetworkCacheMetaData entry;
        entry.setUrl(address);
        entry.setSaveToDisk(true);
        entry.setLastModified(QDateTime::currentDateTimeUtc());
        entry.setExpirationDate(QDateTime::currentDateTimeUtc().addDays(kKeptDays));
        QIODevice* file = m_cache.prepare(entry);
        return file ? std::make_unique<DiskFileWriting>(m_cache, address, file) : nullptr;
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
