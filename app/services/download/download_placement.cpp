#include "download_placement.h"

#include "download_naming.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUuid>

#include <filesystem>
#include <system_error>

namespace lirafon::download_placement {

namespace {

// A path as the system names it, made without a conversion that could fail: Qt's own bytes for
// the file, or its UTF-16 as Windows takes it.
std::filesystem::path nativePath(const QString& path)
{
#ifdef Q_OS_WIN
    return std::filesystem::path(path.toStdWString());
#else
    const QByteArray encoded = QFile::encodeName(path);
    return std::filesystem::path(std::string(encoded.constData(), size_t(encoded.size())));
#endif
}

bool counts(const std::optional<QString>& folderName)
{
    return folderName && !folderName->trimmed().isEmpty();
}

QString nameOf(const QString& path)
{
    const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(slash + 1);
}

constexpr char kMovingSuffix[] = ".moving";
// The hidden name adds a leading dot, a dot, 32 hex digits and the suffix to the file's name.
static_assert(1 + 1 + 32 + sizeof(kMovingSuffix) - 1 <= download_naming::kMaxWorkingBytes);

// Across file systems a rename cannot move the file: the copy goes in under a hidden name and
// takes the file's name once whole, so the folder never shows half a file.
bool copyAcross(const QString& path, const QString& target)
{
    const QString hidden = QFileInfo(target).absolutePath() + QStringLiteral("/.") + nameOf(target) + u'.'
                         + QUuid::createUuid().toString(QUuid::Id128) + QLatin1String(kMovingSuffix);
    if (!QFile::copy(path, hidden))
        return false;
    std::error_code error;
    std::filesystem::rename(nativePath(hidden), nativePath(target), error);
    if (error) {
        QFile::remove(hidden);
        return false;
    }
    return true;
}

} // namespace

std::optional<QString> rootDirectory(const QString& desktopDir)
{
    if (const QString chosen = desktopDir.trimmed(); !chosen.isEmpty())
        return chosen;
    if (const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation); !downloads.isEmpty())
        return downloads;
    QString home = qEnvironmentVariable("USERPROFILE");
    if (home.isEmpty())
        home = qEnvironmentVariable("HOME");
    if (home.isEmpty())
        return std::nullopt;
    return home + QStringLiteral("/Downloads");
}

QString subfolder(const QString& desktopDir, const std::optional<QString>& folderName)
{
    const QString named = counts(folderName) ? download_naming::safeFileName(*folderName) : QString();
    if (!desktopDir.trimmed().isEmpty())
        return named;
    return named.isEmpty() ? QLatin1String(kPublicFolder) : QLatin1String(kPublicFolder) + u'/' + named;
}

std::optional<QString> targetFolder(const QString& desktopDir, const std::optional<QString>& folderName)
{
    const std::optional<QString> root = rootDirectory(desktopDir);
    if (!root)
        return std::nullopt;
    const QString below = subfolder(desktopDir, folderName);
    return below.isEmpty() ? *root : *root + u'/' + below;
}

std::optional<QString> targetPath(const QString& path, const QString& desktopDir, const std::optional<QString>& folderName)
{
    const std::optional<QString> folder = targetFolder(desktopDir, folderName);
    if (!folder)
        return std::nullopt;
    return *folder + u'/' + nameOf(path);
}

std::optional<QString> moveToPublic(const QString& path, const QString& desktopDir, const std::optional<QString>& folderName)
{
    const std::optional<QString> target = targetPath(path, desktopDir, folderName);
    if (!target)
        return std::nullopt;
    if (*target == path)
        return path;
    if (!QDir().mkpath(QFileInfo(*target).absolutePath()))
        return std::nullopt;
    std::error_code error;
    std::filesystem::rename(nativePath(path), nativePath(*target), error);
    if (!error)
        return target;
    if (error != std::errc::cross_device_link || !copyAcross(path, *target))
        return std::nullopt;
    // The copy is in place; a source that cannot be removed keeps the row on the downloader's path.
    return QFile::remove(path) ? target : std::nullopt;
}

} // namespace lirafon::download_placement
