/*
 * Keeps the downloader's tasks in one SQLite table, a row per task, so that the queue outlives the
 * program. The constructor opens the database and makes the table where the stored version is not
 * the current one. DownloaderEngine then reads all rows once, works on its own list in memory and
 * writes its changes back through the other methods, which find the row by task id. No SqliteError
 * is caught here: the engine catches it, around the opening and around each write.
 */
#include "task_store.h"

#include "core/storage/private_files.h"
#include "core/storage/sqlite_connection.h"

#include <QFileInfo>

namespace lirafon {

namespace {

// Raising this number alone alters no existing table: the constructor would run again, but IF NOT
// EXISTS leaves a table that is there as it is.
constexpr int kVersion = 1;

} // namespace

TaskStore::TaskStore(const QString& path)
{
    // SQLite creates a missing database file but not its folder, so the folder comes first.
    makePrivateFolder(QFileInfo(path).absolutePath());
    m_connection = SqliteConnection::open(path);
    if (m_connection->userVersion() == kVersion)
        return;
    // Table and version number are committed together. A new file has version 0, not 1, so it
    // comes here; a stop halfway leaves it at 0 and the next opening starts over.
    m_connection->transaction([this] {
        m_connection->execute("CREATE TABLE IF NOT EXISTS tasks ("
                              "seq INTEGER PRIMARY KEY AUTOINCREMENT, "
                              "task_id TEXT NOT NULL UNIQUE, "
                              "url TEXT NOT NULL, "
                              "filename TEXT NOT NULL, "
                              "directory TEXT NOT NULL, "
                              "task_group TEXT NOT NULL, "
                              "meta_data TEXT NOT NULL, "
                              "display_name TEXT NOT NULL, "
                              "requires_wifi INTEGER NOT NULL, "
                              "retries INTEGER NOT NULL, "
                              "allow_pause INTEGER NOT NULL, "
                              "status TEXT NOT NULL, "
                              "retries_left INTEGER NOT NULL, "
                              "validator TEXT NOT NULL DEFAULT '', "
                              "error TEXT NOT NULL DEFAULT '')");
        m_connection->setUserVersion(kVersion);
    });
}

TaskStore::~TaskStore() = default;

// The order by seq is the order of adding, and the engine's schedule() walks the list from the
// front, so older tasks get a free place first, also after a restart.
QList<StoredTask> TaskStore::all()
{
    QList<StoredTask> tasks;
    m_connection->prepare("SELECT * FROM tasks ORDER BY seq").forEach([&tasks](const SqliteRow& row) {
        StoredTask stored;
        stored.task.taskId = row.text("task_id");
        stored.task.url = row.text("url");
        stored.task.filename = row.text("filename");
        stored.task.directory = row.text("directory");
        stored.task.group = row.text("task_group");
        stored.task.metaData = row.text("meta_data");
        stored.task.displayName = row.text("display_name");
        stored.task.requiresWiFi = row.integer("requires_wifi") != 0;
        stored.task.retries = int(row.integer("retries"));
        stored.task.allowPause = row.integer("allow_pause") != 0;
        // A status this program does not know is taken for a failure.
        stored.status = taskStatusNamed(row.text("status")).value_or(TaskStatus::failed);
        // Kept beside retries because the pause grows with their difference: 3 retries with 2 left
        // give attempt 1, twice the first delay.
        stored.retriesLeft = int(row.integer("retries_left"));
        stored.validator = row.text("validator");
        stored.error = row.text("error");
        tasks.append(stored);
    });
    return tasks;
}

void TaskStore::add(const StoredTask& stored)
{
    const DownloadTask& task = stored.task;
    m_connection
        ->prepare("INSERT INTO tasks (task_id, url, filename, directory, task_group, meta_data, display_name, requires_wifi, "
                  "retries, allow_pause, status, retries_left, validator, error) "
                  "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14)")
        .bind(1, task.taskId)
        .bind(2, task.url)
        .bind(3, task.filename)
        .bind(4, task.directory)
        .bind(5, task.group)
        .bind(6, task.metaData)
        .bind(7, task.displayName)
        .bind(8, qint64(task.requiresWiFi))
        .bind(9, qint64(task.retries))
        .bind(10, qint64(task.allowPause))
        .bind(11, taskStatusName(stored.status))
        .bind(12, qint64(stored.retriesLeft))
        .bind(13, stored.validator)
        .bind(14, stored.error)
        .run();
}

// The error is replaced with every status, so an empty one clears the text of an earlier try.
void TaskStore::setStatus(const QString& taskId, TaskStatus status, const QString& error)
{
    m_connection->prepare("UPDATE tasks SET status = ?2, error = ?3 WHERE task_id = ?1")
        .bind(1, taskId)
        .bind(2, taskStatusName(status))
        .bind(3, error)
        .run();
}

void TaskStore::setRetriesLeft(const QString& taskId, int retriesLeft)
{
    m_connection->prepare("UPDATE tasks SET retries_left = ?2 WHERE task_id = ?1").bind(1, taskId).bind(2, qint64(retriesLeft)).run();
}

void TaskStore::setValidator(const QString& taskId, const QString& validator)
{
    m_connection->prepare("UPDATE tasks SET validator = ?2 WHERE task_id = ?1").bind(1, taskId).bind(2, validator).run();
}

// Until this runs, a finished task is read by all() at the next start and told again.
void TaskStore::remove(const QString& taskId)
{
    m_connection->prepare("DELETE FROM tasks WHERE task_id = ?1").bind(1, taskId).run();
}

} // namespace lirafon
