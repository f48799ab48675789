#include "downloader_engine.h"

#include "core/storage/private_files.h"

#include "core/storage/sqlite_connection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QNetworkAccessManager>
#include <QUrl>

#include <algorithm>

namespace lirafon {

DownloaderEngine::DownloaderEngine(QString storePath, Hooks hooks, std::chrono::milliseconds firstRetryDelay,
                                   std::chrono::milliseconds stallTimeout)
    : m_storePath(std::move(storePath))
    , m_hooks(std::move(hooks))
    , m_firstRetryDelay(firstRetryDelay)
    , m_stallTimeout(stallTimeout)
{
}

DownloaderEngine::~DownloaderEngine()
{
    // The transfers stop where they are: their part files are resumed at the next start.
    for (Transfer* transfer : std::as_const(m_transfers))
        delete transfer;
}

TaskStore* DownloaderEngine::store()
{
    if (m_store)
        return m_store.get();
    try {
        auto opened = std::make_unique<TaskStore>(m_storePath);
        m_tasks = opened->all();
        m_store = std::move(opened);
    } catch (const SqliteError& error) {
        qWarning("The download tasks cannot be read: %s", error.what());
        return nullptr;
    }
    m_network = new QNetworkAccessManager(this);
    return m_store.get();
}

std::optional<QString> DownloaderEngine::write(const std::function<void(TaskStore&)>& change)
{
    TaskStore* tasks = store();
    if (!tasks)
        return QStringLiteral("the download tasks cannot be read");
    try {
        change(*tasks);
        return std::nullopt;
    } catch (const SqliteError& error) {
        const QString detail = QString::fromUtf8(error.what());
        qWarning("The download tasks could not be stored: %s", qPrintable(detail));
        return error.diskFull() ? noSpaceError(detail) : detail;
    }
}

StoredTask* DownloaderEngine::find(const QString& taskId)
{
    store();
    for (StoredTask& stored : m_tasks) {
        if (stored.task.taskId == taskId)
            return &stored;
    }
    return nullptr;
}

void DownloaderEngine::setStatus(StoredTask& stored, TaskStatus status, QString error)
{
    const QString taskId = stored.task.taskId;
    const std::optional<QString> failure = write([&](TaskStore& tasks) { tasks.setStatus(taskId, status, error); });
    if (failure && !isFinal(status)) {
        stopTransfer(taskId);
        status = TaskStatus::failed;
        error = *failure;
    }
    // A task that failed for good keeps nothing: trying again is a new task, from its first byte.
    if (status == TaskStatus::failed || status == TaskStatus::notFound)
        QFile::remove(stored.task.partPath());
    stored.status = status;
    stored.error = error;
    tell(stored);
}

void DownloaderEngine::tell(const StoredTask& stored)
{
    TaskUpdate update;
    update.kind = TaskUpdate::Kind::status;
    update.task = stored.task;
    update.status = stored.status;
    update.error = stored.error;
    m_hooks.update(update);
}

void DownloaderEngine::start()
{
    m_startWanted = true;
    resumeStored();
}

void DownloaderEngine::resumeStored()
{
    if (m_started || !store())
        return;
    m_started = true;
    // What happened while no one listened, and where each task stands now.
    for (StoredTask& stored : m_tasks) {
        // A store written by an earlier version of the program may still hold a task as running.
        if (stored.status == TaskStatus::running) {
            setStatus(stored, TaskStatus::enqueued);
            continue;
        }
        if (stored.status == TaskStatus::waitingToRetry)
            m_hooks.retryLater(stored.task.taskId, m_firstRetryDelay);
        tell(stored);
    }
    schedule();
}

bool DownloaderEngine::enqueue(const DownloadTask& task)
{
    if (!isFetchableAddress(task.url) || task.taskId.isEmpty() || task.filename.isEmpty() || task.directory.isEmpty())
        return false;
    // A start that found the store closed goes on once it opens.
    if (m_startWanted)
        resumeStored();
    if (!store())
        return false;
    // A folder that cannot be made would fail the transfer anyway: the task is not taken.
    if (!makePrivateFolder(task.directory))
        return false;
    // The same task given again (its owner could not tell whether it arrived) is the one queued.
    if (const StoredTask* existing = find(task.taskId))
        return existing->task == task && !isFinal(existing->status);
    StoredTask stored;
    stored.task = task;
    stored.status = TaskStatus::enqueued;
    stored.retriesLeft = std::max(0, task.retries);
    if (write([&stored](TaskStore& tasks) { tasks.add(stored); }))
        return false;
    m_tasks.append(stored);
    tell(stored);
    schedule();
    return true;
}

void DownloaderEngine::cancel(const QStringList& taskIds)
{
    for (const QString& taskId : taskIds) {
        StoredTask* stored = find(taskId);
        if (!stored)
            continue;
        if (stored->status == TaskStatus::complete) {
            // Finished, but its owner has not taken the file: it goes here, before a task queued
            // after this cancel can write a file of the same name.
            QFile::remove(stored->task.filePath());
        } else if (isFinal(stored->status)) {
            continue;
        } else {
            stopTransfer(taskId);
            QFile::remove(stored->task.partPath());
        }
        setStatus(*stored, TaskStatus::canceled);
    }
    schedule();
}

std::optional<DownloadTask> DownloaderEngine::task(const QString& taskId)
{
    const StoredTask* stored = find(taskId);
    return stored ? std::optional(stored->task) : std::nullopt;
}

QList<StoredTask> DownloaderEngine::tasks()
{
    store();
    return m_tasks;
}

bool DownloaderEngine::pause(const QString& taskId)
{
    StoredTask* stored = find(taskId);
    if (!stored || !stored->task.allowPause || isFinal(stored->status))
        return false;
    if (stored->status != TaskStatus::paused) {
        stopTransfer(taskId);
        setStatus(*stored, TaskStatus::paused);
        schedule();
    }
    return true;
}

bool DownloaderEngine::resume(const QString& taskId)
{
    StoredTask* stored = find(taskId);
    if (!stored || stored->status != TaskStatus::paused)
        return false;
    setStatus(*stored, TaskStatus::enqueued);
    schedule();
    return true;
}

void DownloaderEngine::acknowledge(const QString& taskId)
{
    const StoredTask* stored = find(taskId);
    if (!stored || !isFinal(stored->status))
        return;
    // Not removed from the store, the task is told again at the next start: nothing is lost.
    write([&taskId](TaskStore& tasks) { tasks.remove(taskId); });
    m_unreachableTries.remove(taskId);
    m_tasks.removeIf([&taskId](const StoredTask& task) { return task.task.taskId == taskId; });
}

void DownloaderEngine::setLimits(const TaskQueueLimits& limits)
{
    m_limits = limits;
    schedule();
}

void DownloaderEngine::setConnectivity(const QList<Connection>& connections)
{
    m_connections = connections;
    // A Wi-Fi-only transfer stops while mobile data is the only way out, and waits in the queue.
    if (isMobileDataOnly(connections)) {
        for (StoredTask& stored : m_tasks) {
            if (stored.status == TaskStatus::running && stored.task.requiresWiFi) {
                stopTransfer(stored.task.taskId);
                setStatus(stored, TaskStatus::enqueued);
            }
        }
    }
    schedule();
}

void DownloaderEngine::retryDue(const QString& taskId)
{
    StoredTask* stored = find(taskId);
    if (!stored || stored->status != TaskStatus::waitingToRetry)
        return;
    // One that waits for the server still does until the server answers.
    setStatus(*stored, TaskStatus::enqueued, isUnreachableError(stored->error) ? stored->error : QString());
    schedule();
}

void DownloaderEngine::removeStrayParts(const QString& folder)
{
    QSet<QString> owned;
    for (const StoredTask& stored : std::as_const(m_tasks)) {
        if (!isFinal(stored.status))
            owned.insert(QDir::cleanPath(QFileInfo(stored.task.partPath()).absoluteFilePath()));
    }
    const QFileInfoList parts = QDir(folder).entryInfoList({QStringLiteral("*.part")}, QDir::Files | QDir::Hidden);
    for (const QFileInfo& part : parts) {
        if (!owned.contains(QDir::cleanPath(part.absoluteFilePath())))
            QFile::remove(part.absoluteFilePath());
    }
}

bool DownloaderEngine::mayRun(const StoredTask& stored) const
{
    if (m_connections.isEmpty())
        return false;
    if (stored.task.requiresWiFi && isMobileDataOnly(m_connections))
        return false;
    const QString host = QUrl(stored.task.url).host();
    int sameHost = 0;
    int sameGroup = 0;
    for (const StoredTask& other : m_tasks) {
        if (!m_transfers.contains(other.task.taskId))
            continue;
        sameHost += QUrl(other.task.url).host() == host ? 1 : 0;
        sameGroup += other.task.group == stored.task.group ? 1 : 0;
    }
    return (m_limits.maxPerHost <= 0 || sameHost < m_limits.maxPerHost)
        && (m_limits.maxPerGroup <= 0 || sameGroup < m_limits.maxPerGroup);
}

void DownloaderEngine::schedule()
{
    if (!m_started)
        return;
    for (StoredTask& stored : m_tasks) {
        if (m_transfers.size() >= std::max(1, m_limits.maxConcurrent))
            return;
        if (stored.status == TaskStatus::enqueued && mayRun(stored))
            begin(stored);
    }
}

void DownloaderEngine::begin(StoredTask& stored)
{
    const QString taskId = stored.task.taskId;
    // Stopped after its file took its name but before its end was stored: the file is the part
    // again, and the server's answer to the resume tells that it is whole. Never another task's.
    const QString file = stored.task.filePath();
    const auto sameFile = [&stored, &file](const StoredTask& other) { return &other != &stored && other.task.filePath() == file; };
    if (!stored.validator.isEmpty() && !QFileInfo::exists(stored.task.partPath()) && QFileInfo(file).isFile()
        && std::ranges::none_of(m_tasks, sameFile))
        QFile::rename(file, stored.task.partPath());
    auto* transfer = new Transfer(*m_network, stored.task, stored.validator, m_stallTimeout, this);
    m_transfers.insert(taskId, transfer);
    connect(transfer, &Transfer::validatorReceived, this, [this, taskId](const QString& validator) {
        // Unstored, the validator of the bytes before stays: the server answers a resume with
        // the whole file, which starts the part over.
        if (StoredTask* task = find(taskId)) {
            write([&](TaskStore& tasks) { tasks.setValidator(taskId, validator); });
            task->validator = validator;
        }
    });
    connect(transfer, &Transfer::progressed, this, [this, taskId](double progress, qint64 expectedSize) {
        if (const StoredTask* task = find(taskId)) {
            TaskUpdate update;
            update.kind = TaskUpdate::Kind::progress;
            update.task = task->task;
            update.progress = progress;
            update.expectedFileSize = expectedSize;
            m_hooks.update(update);
        }
    });
    connect(transfer, &Transfer::finished, this, [this, taskId](Transfer::Outcome outcome, const QString& error) {
        onFinished(taskId, outcome, error);
    });
    // Told, not stored: the store keeps the task queued, which is what a restart makes of a running
    // task anyway, and the transfer does not wait for a write. One that waits for the server is
    // told running by its first progress, once the server answers.
    const bool waitingForServer = isUnreachableError(stored.error);
    stored.status = TaskStatus::running;
    stored.error.clear();
    if (!waitingForServer)
        tell(stored);
    transfer->start();
}

void DownloaderEngine::stopTransfer(const QString& taskId)
{
    Transfer* transfer = m_transfers.take(taskId);
    if (!transfer)
        return;
    transfer->disconnect(this);
    transfer->abort();
    transfer->deleteLater();
}

void DownloaderEngine::onFinished(const QString& taskId, Transfer::Outcome outcome, const QString& error)
{
    if (Transfer* transfer = m_transfers.take(taskId))
        transfer->deleteLater();
    if (outcome != Transfer::Outcome::unreachable)
        m_unreachableTries.remove(taskId);
    StoredTask* stored = find(taskId);
    if (!stored || outcome == Transfer::Outcome::aborted) {
        schedule();
        return;
    }
    switch (outcome) {
    case Transfer::Outcome::complete:
        setStatus(*stored, TaskStatus::complete);
        break;
    case Transfer::Outcome::notFound:
        setStatus(*stored, TaskStatus::notFound, error);
        break;
    case Transfer::Outcome::failed:
        setStatus(*stored, TaskStatus::failed, error);
        break;
    case Transfer::Outcome::unreachable:
        waitForServer(*stored, error);
        break;
    case Transfer::Outcome::retryable:
        if (m_connections.isEmpty()) {
            // Offline: the task waits for the network without spending a try.
            waitForServer(*stored, error);
        } else if (stored->retriesLeft > 0) {
            const int attempt = stored->task.retries - stored->retriesLeft;
            --stored->retriesLeft;
            if (const auto failure = write([&](TaskStore& tasks) { tasks.setRetriesLeft(taskId, stored->retriesLeft); })) {
                setStatus(*stored, TaskStatus::failed, *failure);
                break;
            }
            // The pause is set before it is told, so that whoever sees the task waiting can move it on.
            m_hooks.retryLater(taskId, m_firstRetryDelay * (1 << std::clamp(attempt, 0, 10)));
            setStatus(*stored, TaskStatus::waitingToRetry, error);
        } else {
            setStatus(*stored, TaskStatus::failed, error);
        }
        break;
    case Transfer::Outcome::aborted:
        break;
    }
    schedule();
}

void DownloaderEngine::waitForServer(StoredTask& stored, const QString& error)
{
    const QString taskId = stored.task.taskId;
    if (m_connections.isEmpty()) {
        // Offline: the network's return starts it again.
        setStatus(stored, TaskStatus::enqueued, unreachableError(error));
        return;
    }
    // An outage of any length is waited out; the pauses grow as the usual ones do, up to a bound,
    // so that the return of the server is found soon.
    constexpr int kLongestPause = 4;
    const int tries = m_unreachableTries.value(taskId);
    m_unreachableTries.insert(taskId, tries + 1);
    m_hooks.retryLater(taskId, m_firstRetryDelay * (1 << std::min(tries, kLongestPause)));
    setStatus(stored, TaskStatus::waitingToRetry, unreachableError(error));
}

} // namespace lirafon
