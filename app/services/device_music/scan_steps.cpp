#include "scan_steps.h"

#include "device_paths.h"
#include "stored_cover.h"
#include "system_folders.h"
#include "tag_reader.h"

#include "core/platform/media_files.h"
#include "core/platform/path_text.h"

#include <QSet>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace lirafon {

namespace {

// Stored times are whole seconds, so the file's time is compared truncated to its second: a file
// touched within the second it was indexed in counts as unchanged.
bool needsReading(bool full, const IndexedTimes& indexed, const ListedEntry& file)
{
    if (full)
        return true;
    const auto stored = indexed.constFind(file.path);
    if (stored == indexed.cend() || !stored->has_value())
        return true;
    return file.modified.toSecsSinceEpoch() > (*stored)->toSecsSinceEpoch();
}

} // namespace

FolderLevel listFolderLevel(const QString& folder, const std::shared_ptr<std::atomic_bool>& cancel)
{
    FolderLevel entries;
    if (isSystemFolder(folder))
        return entries;
    // Listed by bytes: a name that is not UTF-8 still leads to its file.
    DIR* listing = ::opendir(pathBytes(folder).constData());
    if (!listing)
        return entries;
    const QString prefix = folder.endsWith(u'/') ? folder : folder + u'/';
    while (!cancel->load()) {
        const dirent* entry = ::readdir(listing);
        if (!entry)
            break;
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        struct stat status {};
        if (::fstatat(::dirfd(listing), name.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        const QString path = prefix + pathText(name);
        if (S_ISDIR(status.st_mode)) {
            if (!device_paths::isSkippedFolderName(device_paths::nameOf(path)))
                entries.folders.append(path);
        } else if (S_ISREG(status.st_mode) && isAudioPath(path)) {
            const qint64 modified = qint64(status.st_mtim.tv_sec) * 1000 + status.st_mtim.tv_nsec / 1'000'000;
            // In UTC: a local time costs a look-up of the time zone under a lock shared by every
            // thread, for each file, and only the instant is compared and stored.
            entries.files.append({path, qint64(status.st_size), QDateTime::fromMSecsSinceEpoch(modified, Qt::UTC)});
        }
    }
    ::closedir(listing);
    return entries;
}

ScanPlan planScan(QList<ListedEntry> files, IndexedTimes indexed, bool full)
{
    ScanPlan plan;
    QSet<QString> seen;
    seen.reserve(files.size());
    for (int i = 0; i < files.size(); ++i) {
        seen.insert(files[i].path);
        if (needsReading(full, indexed, files[i]))
            plan.toRead.append({i + 1, files[i]});
    }
    for (auto it = indexed.cbegin(); it != indexed.cend(); ++it) {
        if (!seen.contains(it.key()))
            plan.vanished.append(it.key());
    }
    return plan;
}

DeviceTracksCompanion indexedRow(const ListedEntry& file)
{
    // A name's stray bytes show as replacement characters.
    QString title = device_paths::nameWithoutExtension(device_paths::nameOf(shownPathText(file.path)));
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
            if (tags.picture)
                artwork = storedCover(*tags.picture);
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
