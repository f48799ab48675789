#include "device_cover_cache.h"

#include "core/storage/private_files.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace lirafon {

namespace {

// A file written earlier for the same path is kept while it is a plain file of the picture's
// size; anything else there, a link planted in its place above all, is replaced.
bool holdsPictureOfSize(const QString& file, qint64 size)
{
    const QFileInfo info(file);
    return !info.isSymLink() && info.isFile() && info.size() == size;
}

bool writeCover(const QString& file, const QByteArray& picture)
{
    // QSaveFile writes through a link to its target, so a link found under the name goes first.
    if (QFileInfo(file).isSymLink() && !QFile::remove(file))
        return false;
    QSaveFile out(file);
    return out.open(QIODevice::WriteOnly) && out.write(picture) == picture.size() && out.commit();
}

} // namespace

DeviceCoverCache::DeviceCoverCache(std::shared_ptr<DownloadDb> db, QString folder)
    : m_db(std::move(db)), m_folder(std::move(folder))
{
}

QString DeviceCoverCache::defaultFolder()
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    return cache.isEmpty() ? QString() : cache + QStringLiteral("/device_covers");
}

QString DeviceCoverCache::fileFor(const QString& path) const
{
    return m_folder + QStringLiteral("/cv_art_")
         + QString::fromLatin1(QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha1).toHex()) + QStringLiteral(".img");
}

QCoro::Task<QString> DeviceCoverCache::coverFor(QString path)
{
    std::optional<QByteArray> picture;
    try {
        auto reading = m_db->deviceArtwork(path);
        picture = co_await reading;
    } catch (...) {
        co_return QString();
    }
    if (!picture || picture->isEmpty() || m_folder.isEmpty() || !makePrivateFolder(m_folder))
        co_return QString();
    const QString file = fileFor(path);
    if (!holdsPictureOfSize(file, picture->size()) && !writeCover(file, *picture))
        co_return QString();
    co_return file;
}

} // namespace lirafon
