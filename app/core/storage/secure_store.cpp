#include "secure_store.h"

#include <QCoro/QCoroSignal>
#include <QDir>

#include <qt6keychain/keychain.h>

#include <memory>

namespace lirafon {

namespace {

// The coroutine resumes inside the job's "finished" signal, so the job is deleted only once that
// emission is over.
struct JobDeleter {
    void operator()(QKeychain::Job* job) const { job->deleteLater(); }
};

template<typename JobType>
std::unique_ptr<JobType, JobDeleter> makeJob(const QString& service, const QString& key)
{
    std::unique_ptr<JobType, JobDeleter> job(new JobType(service));
    job->setAutoDelete(false);
    // A plain-text copy beside the keychain would defeat its purpose.
    job->setInsecureFallback(false);
    job->setKey(key);
    return job;
}

QCoro::Task<QKeychain::Error> run(QKeychain::Job* job)
{
    job->start();
    co_await qCoro(job, &QKeychain::Job::finished);
    co_return job->error();
}

} // namespace

SecureStore::SecureStore(QString serviceName) : m_serviceName(std::move(serviceName)) {}

QString SecureStore::serviceNameFor(const QString& dataFolder)
{
    return QStringLiteral("Lirafon:") + QDir::cleanPath(QDir(dataFolder).absolutePath());
}

QCoro::Task<SecureStore::ReadResult> SecureStore::read(QString key) const
{
    const auto job = makeJob<QKeychain::ReadPasswordJob>(m_serviceName, key);
    const QKeychain::Error error = co_await run(job.get());
    if (error == QKeychain::NoError)
        co_return ReadResult{false, job->textData()};
    co_return ReadResult{error != QKeychain::EntryNotFound, std::nullopt};
}

QCoro::Task<bool> SecureStore::write(QString key, QString value) const
{
    const auto job = makeJob<QKeychain::WritePasswordJob>(m_serviceName, key);
    job->setTextData(value);
    co_return co_await run(job.get()) == QKeychain::NoError;
}

QCoro::Task<bool> SecureStore::remove(QString key) const
{
    const auto job = makeJob<QKeychain::DeletePasswordJob>(m_serviceName, key);
    const QKeychain::Error error = co_await run(job.get());
    co_return error == QKeychain::NoError || error == QKeychain::EntryNotFound;
}

} // namespace lirafon
