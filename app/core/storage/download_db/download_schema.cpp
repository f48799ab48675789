/*
 * Decides whether a database file belongs to this program and brings its tables up to kVersion.
 * requireOurs only reads, judging by the stored version and the table names. upgrade writes and
 * looks at the version alone, so requireOurs has to run first to keep another program's tables
 * from being altered. The create functions hold the current layout and share column text with the
 * ALTER TABLE steps, so a new file and an upgraded one get the same columns.
 */
#include "download_schema.h"

#include "core/storage/sqlite_connection.h"

#include <QSet>
#include <QStringList>

#include <algorithm>

namespace lirafon::download_schema {

namespace {

// The current time in whole seconds, computed by the engine at insert.
constexpr char kNow[] = "(CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER))";

// As a QByteArray the text can be joined to string literals with +, which two plain char arrays
// cannot.
QByteArray now()
{
    return QByteArray(kNow);
}

// Used by both CREATE and ALTER TABLE. SQLite adds a NOT NULL column only with a non-null default,
// so DEFAULT 0 is what lets is_video be added.
const QByteArray kIsVideo = "is_video INTEGER NOT NULL DEFAULT 0 CHECK (is_video IN (0, 1))";
const QByteArray kFolderId = "folder_id INTEGER NULL";

// Adds the column unless the table has it already (a file an interrupted or foreign upgrade left).
void addColumn(SqliteConnection& connection, const QByteArray& table, const QByteArray& column, const QByteArray& definition)
{
    // SQLite's ADD COLUMN has no IF NOT EXISTS and fails on a duplicate name, which would undo the
    // whole upgrade.
    if (!connection.hasColumn(table, column))
        connection.execute("ALTER TABLE " + table + " ADD COLUMN " + definition);
}

// The columns of a transfer, shared by downloads and archive downloads.
QByteArray transferColumns()
{
    // The text ends in a comma, so the caller must append another column or the key after it.
    return "remote_url TEXT NOT NULL DEFAULT '', "
           "file_path TEXT NOT NULL DEFAULT '', "
           "task_id TEXT NOT NULL DEFAULT '', "
           "size_bytes INTEGER NOT NULL DEFAULT 0, "
           "progress REAL NOT NULL DEFAULT 0.0, "
           "status TEXT NOT NULL DEFAULT 'queued', "
           "error TEXT NOT NULL DEFAULT '', "
           "added_at INTEGER NOT NULL DEFAULT " + now() + ", "
           "completed_at INTEGER NULL, ";
}

SqliteError laterVersion(int stored)
{
    return SqliteError(14 /* SQLITE_CANTOPEN */,
                       QStringLiteral("the file is of version %1, later than this program's %2").arg(stored).arg(kVersion));
}

} // namespace

void requireOurs(SqliteConnection& connection)
{
    const int stored = connection.userVersion();
    // Versions 0 to kVersion pass.
    if (stored > kVersion || stored < 0)
        throw laterVersion(stored);
    QStringList tables;
    // The underscore is a wildcard in LIKE, hence the escape. Leaving out SQLite's own tables
    // matters because AUTOINCREMENT in download_folders makes the engine add sqlite_sequence,
    // which would count as foreign.
    connection.prepare("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'")
        .forEach([&tables](const SqliteRow& row) { tables.append(row.text("name")); });
    static const QSet<QString> ours{QStringLiteral("downloads"), QStringLiteral("device_tracks"),
                                    QStringLiteral("download_folders"), QStringLiteral("bundle_downloads")};
    const bool known = std::ranges::all_of(tables, [](const QString& table) { return ours.contains(table); });
    // Tables may be absent, since older versions had fewer. Version 3 with downloads and
    // device_tracks fits; version 3 with downloads and notes does not, nor does version 0 with any
    // table.
    const bool fits = stored == 0 ? tables.isEmpty() : known && tables.contains(QStringLiteral("downloads"));
    if (!fits)
        throw SqliteError(26 /* SQLITE_NOTADB */, QStringLiteral("the tables of the file (%1) are not those of the downloads")
                                             .arg(tables.join(QStringLiteral(", "))));
}

// The quality is not part of the key, so a track has one row whatever its quality.
QByteArray createDownloads()
{
    return "CREATE TABLE IF NOT EXISTS downloads ("
           "post_id INTEGER NOT NULL, "
           "track_index INTEGER NOT NULL, "
           "title TEXT NOT NULL DEFAULT '', "
           "singer TEXT NOT NULL DEFAULT '', "
           "cover TEXT NOT NULL DEFAULT '', "
           "quality TEXT NOT NULL DEFAULT 'low', "
           + transferColumns() + kFolderId + ", "
           "PRIMARY KEY (post_id, track_index))";
}

QByteArray createDeviceTracks()
{
    return "CREATE TABLE IF NOT EXISTS device_tracks ("
           "path TEXT NOT NULL, "
           "title TEXT NOT NULL DEFAULT '', "
           "artist TEXT NOT NULL DEFAULT '', "
           "album TEXT NOT NULL DEFAULT '', "
           "folder TEXT NOT NULL DEFAULT '', "
           "duration_ms INTEGER NOT NULL DEFAULT 0, "
           "size_bytes INTEGER NOT NULL DEFAULT 0, "
           "artwork BLOB NULL, "
           + kIsVideo + ", "
           "modified_at INTEGER NULL, "
           "indexed_at INTEGER NOT NULL DEFAULT " + now() + ", "
           "PRIMARY KEY (path))";
}

// AUTOINCREMENT never hands out a deleted folder's id again, so a folder_id left behind in
// downloads cannot come to mean a newer folder.
QByteArray createDownloadFolders()
{
    return "CREATE TABLE IF NOT EXISTS download_folders ("
           "id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "
           "name TEXT NOT NULL, "
           "created_at INTEGER NOT NULL DEFAULT " + now() + ")";
}

QByteArray createBundleDownloads()
{
    return "CREATE TABLE IF NOT EXISTS bundle_downloads ("
           "post_id INTEGER NOT NULL, "
           "bundle_index INTEGER NOT NULL, "
           "title TEXT NOT NULL DEFAULT '', "
           "post_title TEXT NOT NULL DEFAULT '', "
           "cover TEXT NOT NULL DEFAULT '', "
           + transferColumns() + "PRIMARY KEY (post_id, bundle_index))";
}

void upgrade(SqliteConnection& connection)
{
    // A current file returns here without opening a transaction.
    if (connection.userVersion() == kVersion)
        return;
    connection.transaction([&connection] {
        // Read again under the write lock: another process may have upgraded the file meanwhile.
        const int stored = connection.userVersion();
        if (stored == kVersion)
            return;
        if (stored > kVersion || stored < 0)
            throw laterVersion(stored);
        if (stored == 0) {
            connection.execute(createDownloads());
            connection.execute(createDeviceTracks());
            connection.execute(createDownloadFolders());
            connection.execute(createBundleDownloads());
        } else {
            // Each step tests the version the file started from. Version 1 gets device_tracks with
            // is_video already in it, so only version 2 needs that column added. Version 3 gets
            // the folders, folder_id and the bundle table; version 4 gets the bundle table alone.
            if (stored < 2)
                connection.execute(createDeviceTracks());
            if (stored == 2)
                addColumn(connection, "device_tracks", "is_video", kIsVideo);
            if (stored < 4) {
                connection.execute(createDownloadFolders());
                addColumn(connection, "downloads", "folder_id", kFolderId);
            }
            connection.execute(createBundleDownloads());
        }
        // Commits together with the steps above, so the stored version never runs ahead of the
        // tables.
        connection.setUserVersion(kVersion);
    });
}

} // namespace lirafon::download_schema
