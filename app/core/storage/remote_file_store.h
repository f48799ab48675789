// Where the disk cache of remote files keeps them. The cache calls a store, and the files it is
// writing, one call at a time from its own worker thread, never from the UI thread: reading a
// cached file waits on the disk.
#pragma once

#include <QByteArray>
#include <QUrl>

#include <memory>

namespace lirafon {

class RemoteFileStore {
public:
    // A file written as it arrives: kept once committed, dropped when given up before.
    class Writing {
    public:
        virtual ~Writing() = default;
        virtual void append(const QByteArray& piece) = 0;
        virtual void commit() = 0;
    };

    virtual ~RemoteFileStore() = default;
    // The kept file's bytes; empty when none is kept for the address.
    virtual QByteArray read(const QUrl& address) = 0;
    // A new file for the address, or none when nothing can be written; used and given up before
    // the store goes.
    virtual std::unique_ptr<Writing> write(const QUrl& address) = 0;
};

// The files in `directory`, each kept 30 days whatever the reply's caching headers said (a cover does
// not change under its address), the oldest given up when the folder outgrows its size.
std::unique_ptr<RemoteFileStore> diskFileStore(const QString& directory);

} // namespace lirafon
