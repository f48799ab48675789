// The client's background file downloader: its work runs on a thread of its own with its own
// network access and a task store of its own (see DownloaderEngine); this object is its face on
// the UI thread, where every answer and every task update arrives. Transfers carry no sign-in:
// a download address is fetched as any web address is.
#pragma once

#include "download_task.h"
#include "task_store.h"

#include "core/platform/connectivity.h"
#include "core/utils/clock.h"
#include "core/utils/worker_thread.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QObject>

#include <chrono>
#include <memory>
#include <optional>

namespace lirafon {

class DownloaderEngine;

struct BackgroundDownloaderOptions {
    // The task store; the application's data folder when empty.
    QString storePath;
    // Times the pauses before another try.
    std::shared_ptr<Clock> clock = Clock::system();
    // The first pause; each later one is twice the one before.
    std::chrono::milliseconds firstRetryDelay{2000};
    // A transfer that brings nothing for this long finds the server out of reach: it waits for the
    // server without spending a try, and its row says so.
    std::chrono::milliseconds stallTimeout{20000};
};

class BackgroundDownloader : public QObject {
    Q_OBJECT

public:
    using Options = BackgroundDownloaderOptions;

    explicit BackgroundDownloader(Options options = {});
    // Stops the transfers where they are; the next start resumes them.
    ~BackgroundDownloader() override;

    static QString defaultStorePath();

    void configureNotification(const TaskNotificationTexts& texts) { m_notificationTexts = texts; }
    const TaskNotificationTexts& notificationTexts() const { return m_notificationTexts; }
    QCoro::Task<> configure(TaskQueueLimits limits);
    // Tells again what happened to the tasks while no one listened and goes on with them. Fails
    // when the task store cannot be opened.
    QCoro::Task<> start();
    // Whether the task was taken: never a task whose address is not a web address with a host.
    QCoro::Task<bool> enqueue(DownloadTask task);
    // Ends each task with its part file; a finished one whose end was not yet acknowledged loses
    // its file too. Each is told as canceled.
    QCoro::Task<> cancel(QStringList taskIds);
    QCoro::Task<std::optional<DownloadTask>> taskForId(QString taskId);
    QCoro::Task<QList<StoredTask>> allTasks();
    QCoro::Task<bool> pause(QString taskId);
    // Whether it resumed: only a paused task does.
    QCoro::Task<bool> resume(QString taskId);
    // The owner has taken in the task's final status: it is forgotten.
    QCoro::Task<> acknowledge(QString taskId);
    void setConnectivity(const QList<Connection>& connections);
    // Removes the part files in the folder that no task at work owns: those a stop, a crash or an
    // earlier version left behind.
    QCoro::Task<> removeStrayParts(QString folder);

signals:
    void updated(const lirafon::TaskUpdate& update);

private:
    // Callers name the future before awaiting it: GCC 12 destroys a capturing lambda made inside a
    // co_await expression twice.
    template<class Job>
    auto onEngine(Job job) -> QFuture<std::invoke_result_t<Job, DownloaderEngine&>>;

    Options m_options;
    TaskNotificationTexts m_notificationTexts;
    DownloaderEngine* m_engine;    // lives on m_thread
    QHash<QString, std::shared_ptr<ClockTimer>> m_retryTimers;
    WorkerThread m_thread;
};

} // namespace lirafon
