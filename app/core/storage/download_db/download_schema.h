// The tables of the download database and the steps that bring a file of an older version up to
// the current one.
#pragma once

#include <QByteArray>

namespace lirafon {

class SqliteConnection;

namespace download_schema {

inline constexpr int kVersion = 5;

// The statements that create each table with all its columns, doing nothing when it exists.
QByteArray createDownloads();
QByteArray createDeviceTracks();
QByteArray createDownloadFolders();
QByteArray createBundleDownloads();

// Throws unless the file is one this program may open: a new one (version 0 without tables), or
// one of a version up to this one whose tables are all of this database, `downloads` among them.
// Reads only.
void requireOurs(SqliteConnection& connection);

// Reads the stored version and creates or upgrades the tables: every step and the new version in
// one transaction, so that a step that fails leaves the file as it was. A file of a later version
// is refused untouched. Throws the engine's error.
void upgrade(SqliteConnection& connection);

} // namespace download_schema

} // namespace lirafon
