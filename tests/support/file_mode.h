// The permission bits of a file or folder as chmod writes them (0600, 0700), for tests of what the
// client lets other users read.
#pragma once

#include <QFile>
#include <QString>

#include <sys/stat.h>

namespace lirafon::test {

// -1 when the path does not exist.
inline int fileMode(const QString& path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? int(status.st_mode & 07777) : -1;
}

} // namespace lirafon::test
