/*
 * Decides which local files the client may use, by comparing a path's canonical form with two
 * separate lists of allowed folders. The constructor allows the data and cache folders; other
 * folders join through allowFolder and allowMusicFolder. Both lists hold canonical paths, which
 * the prefix test in isBelowAny relies on. QML and C++ share the one instance.
 */
#include "client_files.h"

#include "media_files.h"
#include "path_text.h"

#include "core/storage/private_files.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

#include <climits>
#include <cstdlib>

namespace lirafon {

namespace {

// Both spellings count, since "//host/share" would otherwise pass as an absolute path.
bool isNetworkPath(const QString& path)
{
    return path.startsWith(QLatin1String("//")) || path.startsWith(QLatin1String("\\\\"));
}

QString localPathOf(const QString& text)
{
    if (text.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
        const QUrl url(text, QUrl::StrictMode);
        if (!url.isValid() || !url.host().isEmpty())
            return {};
        return url.toLocalFile();
    }
    return text;
}

// The canonical path of a local absolute path (links and ".." resolved), "" for anything else.
QString canonicalLocalPath(const QString& path)
{
    const QString local = localPathOf(path);
    if (local.isEmpty() || isNetworkPath(local) || !QDir::isAbsolutePath(local))
        return {};
    // Resolved by bytes: a music file's name need not be UTF-8.
    char resolved[PATH_MAX];
    // realpath fails for a file that does not exist, so a missing file is below no folder.
    if (!::realpath(pathBytes(local).constData(), resolved))
        return {};
    return pathText(QByteArray(resolved));
}

bool isBelowAny(const QString& canonical, const QStringList& folders)
{
    return !canonical.isEmpty() && std::any_of(folders.cbegin(), folders.cend(), [&canonical](const QString& folder) {
        // The added '/' keeps "/data/app-old/x" from matching the folder "/data/app"; the folder
        // itself does not match either.
        return canonical.startsWith(folder + u'/');
    });
}

} // namespace

ClientFiles& ClientFiles::instance()
{
    static ClientFiles files;
    return files;
}

ClientFiles* ClientFiles::create(QQmlEngine*, QJSEngine*)
{
    // The instance is a function-local static, so the QML engine must not take ownership and
    // delete it.
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

ClientFiles::ClientFiles()
{
    // The data folder holds the user's personal data: whoever creates it first makes it private.
    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    makePrivateFolder(dataFolder);
    allowFolder(dataFolder);
    allowFolder(QStandardPaths::writableLocation(QStandardPaths::CacheLocation));
}

void ClientFiles::allowFolder(const QString& folder)
{
    if (folder.isEmpty() || isNetworkPath(folder) || !QDir::isAbsolutePath(folder))
        return;
    // Created first, because canonicalFilePath returns an empty string for a folder that does not
    // exist, and the folder would then not be added.
    QDir().mkpath(folder);
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    if (!canonical.isEmpty() && !m_folders.contains(canonical))
        m_folders.append(canonical);
}

void ClientFiles::allowMusicFolder(const QString& folder)
{
    if (folder.isEmpty() || isNetworkPath(folder) || !QDir::isAbsolutePath(folder))
        return;
    // Unlike allowFolder, this creates nothing: a music folder that is missing at the time of the
    // call is not added, and has to be allowed again once it exists.
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    if (!canonical.isEmpty() && QFileInfo(canonical).isDir() && !m_musicFolders.contains(canonical))
        m_musicFolders.append(canonical);
}

bool ClientFiles::isClientFile(const QString& path) const
{
    // The canonical path resolves links and "..", so a path cannot climb out of its folder.
    return isBelowAny(canonicalLocalPath(path), m_folders);
}

bool ClientFiles::isMusicFile(const QString& path) const
{
    const QString canonical = canonicalLocalPath(path);
    // Both the name asked for and the file it resolves to must pass isAudioPath, so a link with an
    // audio name does not let in a target of another kind.
    return isAudioPath(localPathOf(path)) && isAudioPath(canonical) && isBelowAny(canonical, m_musicFolders);
}

QUrl ClientFiles::fileUrl(const QString& path) const
{
    // The URL names the resolved file rather than the link; a path outside the client's folders
    // gives an empty URL.
    return isClientFile(path) ? QUrl::fromLocalFile(QFileInfo(localPathOf(path)).canonicalFilePath()) : QUrl();
}

} // namespace lirafon
