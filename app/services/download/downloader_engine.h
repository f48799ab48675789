// The background downloader's work, on its own thread: the queue of tasks kept in the task store,
// at most so many transfers at once (a lowered limit applies as transfers end), tries again after
// a growing pause while retries last, Wi-Fi-only tasks held while mobile data is the only way out,
// tasks held without spending retries while offline or while the server cannot be reached (tried
// again after a growing pause, up to a bound), and pause, resume and cancel. Every status but
// running is stored before it is told (the store keeps a running task queued); a final one stays
// stored until its owner acknowledges it, and is told again at the next start until then.
#pragma once

#include "download_task.h"
#include "task_store.h"
#include "transfer.h"

#include "core/platform/connectivity.h"

#include <QHash>
#include <QList>
#include <QObject>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;

namespace lirafon {

class DownloaderEngine : public QObject {
public:
    struct Hooks {
        // Each update, in order, on the engine's thread.
        std::function<void(const TaskUpdate&)> update;
        // Asks for retryDue(taskId) after the delay.
        std::function<void(const QString& taskId, std::chrono::milliseconds delay)> retryLater;
    };

    DownloaderEngine(QString storePath, Hooks hooks, std::chrono::milliseconds firstRetryDelay,
                     std::chrono::milliseconds stallTimeout);
    ~DownloaderEngine() override;

    // Everything below runs on the engine's thread. The store opens with the first call that needs
    // it; while it cannot be opened (a full disk), no task is taken and the start waits for the
    // first call that opens it.
    void start();
    bool enqueue(const DownloadTask& task);
    void cancel(const QStringList& taskIds);
    std::optional<DownloadTask> task(const QString& taskId);
    QList<StoredTask> tasks();
    bool pause(const QString& taskId);
    bool resume(const QString& taskId);
    void acknowledge(const QString& taskId);
    void setLimits(const TaskQueueLimits& limits);
    void setConnectivity(const QList<Connection>& connections);
    void retryDue(const QString& taskId);
    // Removes the part files in the folder that no task at work owns.
    void removeStrayParts(const QString& folder);

private:
    TaskStore* store();
    // What start does, once the store is open.
    void resumeStored();
    // Writes to the task store; answers the failure's description, none once written. A write
    // that fails (a full disk above all) is never let out of the engine: nothing on this thread
    // could take it.
    std::optional<QString> write(const std::function<void(TaskStore&)>& change);
    StoredTask* find(const QString& taskId);
    // Stores the status, then tells it. A task whose status cannot be stored ends failed with
    // the store's failure, rather than going on unrecorded; the store still holds it as it was,
    // so the next start takes it up again.
    void setStatus(StoredTask& stored, TaskStatus status, QString error = {});
    void tell(const StoredTask& stored);
    // Starts what may start now.
    void schedule();
    bool mayRun(const StoredTask& stored) const;
    void begin(StoredTask& stored);
    void onFinished(const QString& taskId, Transfer::Outcome outcome, const QString& error);
    // The try found the server out of reach: the task waits for it without spending a try.
    void waitForServer(StoredTask& stored, const QString& error);
    // Stops a running transfer, keeping its part file.
    void stopTransfer(const QString& taskId);

    QString m_storePath;
    Hooks m_hooks;
    std::chrono::milliseconds m_firstRetryDelay;
    std::chrono::milliseconds m_stallTimeout;
    // The tries in a row that found the server out of reach, by task: they lengthen the pause.
    QHash<QString, int> m_unreachableTries;
    std::unique_ptr<TaskStore> m_store;
    QList<StoredTask> m_tasks;          // in the order they were added
    QNetworkAccessManager* m_network = nullptr;
    QHash<QString, Transfer*> m_transfers;
    TaskQueueLimits m_limits;
    QList<Connection> m_connections{Connection::other};
    bool m_started = false;
    bool m_startWanted = false;
};

} // namespace lirafon
