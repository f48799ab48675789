/*
 * Passes calls from the object's thread to an engine that lives on a worker thread, and brings the
 * results back. Requests go through onEngine, whose future the coroutines await; updates and retry
 * requests come the other way as queued calls. Retry timers are kept on this side: when one fires,
 * the engine is told on its own thread. The engine pointer is copied into jobs and dereferenced
 * just there, never on the calling side.
 */
#include "background_downloader.h"

#include "downloader_engine.h"

#include <QCoro/QCoroFuture>
#include <QStandardPaths>

namespace lirafon {

namespace {

constexpr char kStoreFile[] = "/downloader_tasks.sqlite";

} // namespace

BackgroundDownloader::BackgroundDownloader(Options options)
    : m_options(std::move(options)), m_engine(nullptr), m_thread(QStringLiteral("downloader"))
{
    if (m_options.storePath.isEmpty())
        m_options.storePath = defaultStorePath();
    DownloaderEngine::Hooks hooks;
    // Posted to this object: once it is gone, nothing arrives.
    hooks.update = [this](const TaskUpdate& update) {
        QMetaObject::invokeMethod(this, [this, update] { emit updated(update); }, Qt::QueuedConnection);
    };
    // Crosses threads twice: the engine asks for a delay, the timer is made on this object's
    // thread, and its end is posted back to the engine. The table holds the timer under its task,
    // and a new one for the same task replaces the old.
    hooks.retryLater = [this](const QString& taskId, std::chrono::milliseconds delay) {
        QMetaObject::invokeMethod(this, [this, taskId, delay] {
            m_retryTimers.insert(taskId, m_options.clock->schedule(delay, false, [this, taskId] {
                m_retryTimers.remove(taskId);
                m_thread.run([engine = m_engine, taskId] { engine->retryDue(taskId); });
            }));
        }, Qt::QueuedConnection);
    };
    // The engine is made on its thread, so that its network access lives there.
    m_engine = m_thread.post([path = m_options.storePath, hooks, delay = m_options.firstRetryDelay, stall = m_options.stallTimeout] {
        return new DownloaderEngine(path, hooks, delay, stall);
    }).result();
}

BackgroundDownloader::~BackgroundDownloader()
{
    // Timers go first, so that none fires and posts to a thread that is being stopped. The engine
    // is then deleted by the job given to stop.
    m_retryTimers.clear();
    m_thread.stop([engine = m_engine] { delete engine; });
}

QString BackgroundDownloader::defaultStorePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QLatin1String(kStoreFile);
}

// Runs the job with the engine on the worker thread and gives a future of whatever the job
// returns. The job is moved into the closure and must hold its own copies, since it runs after
// this call may have returned.
template<class Job>
auto BackgroundDownloader::onEngine(Job job) -> QFuture<std::invoke_result_t<Job, DownloaderEngine&>>
{
    return m_thread.post([engine = m_engine, job = std::move(job)]() mutable { return job(*engine); });
}

QCoro::Task<> BackgroundDownloader::configure(TaskQueueLimits limits)
{
    const auto done = onEngine([limits](DownloaderEngine& engine) { engine.setLimits(limits); });
    co_await done;
}

QCoro::Task<> BackgroundDownloader::start()
{
    const auto done = onEngine([](DownloaderEngine& engine) { engine.start(); });
    co_await done;
}

// The task is taken by value, as in the other coroutines here: the frame and the job each keep a
// copy, so the caller's argument may go away during the wait.
QCoro::Task<bool> BackgroundDownloader::enqueue(DownloadTask task)
{
    const auto done = onEngine([task](DownloaderEngine& engine) { return engine.enqueue(task); });
    co_return co_await done;
}

QCoro::Task<> BackgroundDownloader::cancel(QStringList taskIds)
{
    // Waiting retries are dropped before the engine is asked, so that a timer already set does not
    // wake a task while it is being canceled.
    for (const QString& taskId : std::as_const(taskIds))
        m_retryTimers.remove(taskId);
    const auto done = onEngine([taskIds](DownloaderEngine& engine) { engine.cancel(taskIds); });
    co_await done;
}

QCoro::Task<std::optional<DownloadTask>> BackgroundDownloader::taskForId(QString taskId)
{
    const auto done = onEngine([taskId](DownloaderEngine& engine) { return engine.task(taskId); });
    co_return co_await done;
}

QCoro::Task<QList<StoredTask>> BackgroundDownloader::allTasks()
{
    const auto done = onEngine([](DownloaderEngine& engine) { return engine.tasks(); });
    co_return co_await done;
}

QCoro::Task<bool> BackgroundDownloader::pause(QString taskId)
{
    const auto done = onEngine([taskId](DownloaderEngine& engine) { return engine.pause(taskId); });
    co_return co_await done;
}

QCoro::Task<bool> BackgroundDownloader::resume(QString taskId)
{
    const auto done = onEngine([taskId](DownloaderEngine& engine) { return engine.resume(taskId); });
    co_return co_await done;
}

QCoro::Task<> BackgroundDownloader::acknowledge(QString taskId)
{
    const auto done = onEngine([taskId](DownloaderEngine& engine) { engine.acknowledge(taskId); });
    co_await done;
}

QCoro::Task<> BackgroundDownloader::removeStrayParts(QString folder)
{
    // On the engine's thread, so that no task starts between the look at the tasks and the removal.
    const auto done = onEngine([folder](DownloaderEngine& engine) { engine.removeStrayParts(folder); });
    co_await done;
}

// Sent without a future: the caller neither waits nor learns when the engine has taken it in.
void BackgroundDownloader::setConnectivity(const QList<Connection>& connections)
{
    m_thread.run([engine = m_engine, connections] { engine->setConnectivity(connections); });
}

} // namespace lirafon
