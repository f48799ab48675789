// Where the disk cache of remote files keeps them. The cache calls a store one call at a time from
// its own worker thread, never from the UI thread: reading a cached file waits on the disk.
#pragma once

#include <QByteArray>
#include <QUrl>

#include <memory>

namespace lirafon {

class RemoteFileStore {
public:
    virtual ~RemoteFileStore() = default;
    // The kept file's bytes; empty when none is kept for the address.
    virtual QByteArray read(const QUrl& address) = 0;
    virtual void write(const QUrl& address, const QByteArray& bytes) = 0;
};

// The files in `directory`, each kept 30 days whatever the reply's caching headers said (a cover does
// not change under its address), the oldest given up when the folder outgrows its size.
std::unique_ptr<RemoteFileStore> diskFileStore(const QString& directory);

} // namespace lirafon
