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

void removeUnfinishedReplacements(const QString& filePath)
{
    const QFileInfo file(filePath);
    QDir folder = file.dir();
    // QSaveFile writes beside its target under the target's name, a dot and six random letters.
    const QStringList leftovers = folder.entryList({file.fileName() + QStringLiteral(".??????")}, QDir::Files | QDir::Hidden);
    for (const QString& leftover : leftovers)
        folder.remove(leftover);
}

} // namespace lirafon
