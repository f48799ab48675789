// The parts of a music file's path that its index row keeps. Paths divide at "/" only: "\" is an
// ordinary character of a name here.
#pragma once

#include <QString>

namespace lirafon::device_paths {

// The text after the last "/", or the whole path.
QString nameOf(const QString& path);
// The name up to its last "."; the whole name when it has none.
QString nameWithoutExtension(const QString& name);
// The text before the last "/"; "" when there is none.
QString folderOf(const QString& path);
// Folders a scan does not enter: hidden ones, and the stores of phone backups and packages.
bool isSkippedFolderName(const QString& name);

} // namespace lirafon::device_paths
