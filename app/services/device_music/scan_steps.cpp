#include "scan_steps.h"

#include "device_paths.h"
#include "tag_reader.h"

#include "core/platform/media_files.h"

#include <QDirIterator>

namespace lirafon {

QList<ListedEntry> listFolderLevel(const QString& folder, const std::shared_ptr<std::atomic_bool>& cancel)
{
    QList<ListedEntry> entries;
    QDirIterator listing(folder, QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks);
    while (!cancel->load() && listing.hasNext()) {
        listing.next();
        const QFileInfo info = listing.fileInfo();
        if (info.isDir()) {
            if (!device_paths::isSkippedFolderName(info.fileName()))
                entries.append({listing.filePath(), true, 0, {}});
        } else if (info.isFile() && isAudioPath(listing.filePath())) {
            entries.append({listing.filePath(), false, info.size(), info.lastModified()});
        }
    }
    return entries;
}

DeviceTracksCompanion indexedRow(const ListedEntry& file)
{
    QString title = device_paths::nameWithoutExtension(device_paths::nameOf(file.path));
    QString artist;
    QString album;
    qint64 durationMs = 0;
    std::optional<QByteArray> artwork;
    const bool video = isVideoPath(file.path);
    if (!video) {
        try {
            const AudioTags tags = readAudioTags(file.path);
            if (const QString tagged = tags.title.trimmed(); !tagged.isEmpty())
                title = tagged;
            artist = tags.artist.trimmed();
            if (artist.isEmpty())
                artist = tags.albumArtist.trimmed();
            album = tags.album.trimmed();
            durationMs = qint64(tags.seconds.value_or(0)) * 1000;
            artwork = tags.picture;
        } catch (const TagReadError&) {
            // Indexed by its name alone: a file the reader does not understand is still music.
        }
    }
    DeviceTracksCompanion row;
    row.path = file.path;
    row.title = title;
    row.artist = artist;
    row.album = album;
    row.folder = device_paths::folderOf(file.path);
    row.durationMs = durationMs;
    row.sizeBytes = file.size;
    row.artwork = artwork;
    row.isVideo = video;
    row.modifiedAt = std::optional<QDateTime>(file.modified);
    return row;
}

} // namespace lirafon
