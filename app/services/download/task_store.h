// The background downloader's own record of its tasks, a SQLite file of its own, so that the
// queue, a paused transfer's validator and a final status that its owner has not yet taken in all
// survive the program's end. Used only on the downloader's thread.
#pragma once

#include "download_task.h"

#include <QList>
#include <QString>

#include <memory>

namespace lirafon {

class SqliteConnection;

struct StoredTask {
    DownloadTask task;
    TaskStatus status = TaskStatus::enqueued;
    int retriesLeft = 0;
    QString validator;  // of the part file's bytes: the server's ETag or Last-Modified
    QString error;      // a failure's description
};

class TaskStore {
public:
    // Opens or creates the file. Throws SqliteError.
    explicit TaskStore(const QString& path);
    ~TaskStore();

    // In the order they were added.
    QList<StoredTask> all();
    void add(const StoredTask& task);
    void setStatus(const QString& taskId, TaskStatus status, const QString& error = {});
    void setRetriesLeft(const QString& taskId, int retriesLeft);
    void setValidator(const QString& taskId, const QString& validator);
    void remove(const QString& taskId);

private:
    std::unique_ptr<SqliteConnection> m_connection;
};

} // namespace lirafon
