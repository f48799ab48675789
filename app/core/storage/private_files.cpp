#include "private_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace lirafon {

bool makePrivateFolder(const QString& path)
{
    const QFileInfo folder(QDir::cleanPath(QDir(path).absolutePath()));
    if (folder.isDir())
        return true;
    const QString parent = folder.path();
    if (parent == folder.filePath() || !makePrivateFolder(parent))
        return false;
    QDir().mkdir(folder.filePath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Another process may have made it meanwhile.
    return QFileInfo(folder.filePath()).isDir();
}

void prepareOwnerOnlyReplacement(const QString& filePath)
{
    constexpr QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
    QFile file(filePath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, ownerOnly))
        file.setPermissions(ownerOnly);
}

} // namespace lirafon
