/*
 * Each operation waits until the store is open, starts one QtKeychain job, suspends until that job
 * has finished and turns its error into a plain result. The coroutines copy what they need from
 * the store before they first suspend, so an operation under way does not depend on the store
 * still existing. Holding and opening work through one shared signal object, whose presence means
 * "held".
 */
#include "secure_store.h"

#include <QCoro/QCoroSignal>
#include <QDir>

#include <qt6keychain/keychain.h>

#include <memory>
#include <utility>

namespace lirafon {

class SecureStoreOpening : public QObject {
    Q_OBJECT
signals:
    void opened();
};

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
    // The unique_ptr owns the job; one that also deleted itself would be freed twice, and its
    // error and text are still read after it finishes.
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

// Until the store is opened; the store itself may be gone by then, so the coroutine holds the
// opening.
QCoro::Task<> untilOpen(std::shared_ptr<SecureStoreOpening> opening)
{
    if (opening)
        co_await qCoro(opening.get(), &SecureStoreOpening::opened);
}

} // namespace

SecureStore::SecureStore(QString serviceName) : m_serviceName(std::move(serviceName)) {}

QString SecureStore::serviceNameFor(const QString& dataFolder)
{
    // Different spellings of one folder give one name: "/data/x/../app/" and "/data/app" both end
    // as "Lirafon:/data/app". Changing the form would hide the entries already stored.
    return QStringLiteral("Lirafon:") + QDir::cleanPath(QDir(dataFolder).absolutePath());
}

void SecureStore::hold()
{
    // A second hold keeps the existing object, since operations already wait for its signal.
    if (!m_opening)
        m_opening = std::make_shared<SecureStoreOpening>();
}

void SecureStore::open()
{
    // The member is emptied before the signal, so code resumed by it finds the store open; the
    // local pointer keeps the object alive during the emission.
    if (const std::shared_ptr<SecureStoreOpening> opening = std::exchange(m_opening, nullptr))
        emit opening->opened();
}

QCoro::Task<SecureStore::ReadResult> SecureStore::read(QString key) const
{
    const QString service = m_serviceName;
    QCoro::Task<> opened = untilOpen(m_opening);
    co_await opened;
    const auto job = makeJob<QKeychain::ReadPasswordJob>(service, key);
    const QKeychain::Error error = co_await run(job.get());
    if (error == QKeychain::NoError)
        co_return ReadResult{false, job->textData()};
    // A missing entry gives failed = false without a value; any other error gives failed = true.
    co_return ReadResult{error != QKeychain::EntryNotFound, std::nullopt};
}

QCoro::Task<bool> SecureStore::write(QString key, QString value) const
{
    const QString service = m_serviceName;
    QCoro::Task<> opened = untilOpen(m_opening);
    co_await opened;
    const auto job = makeJob<QKeychain::WritePasswordJob>(service, key);
    job->setTextData(value);
    co_return co_await run(job.get()) == QKeychain::NoError;
}

QCoro::Task<bool> SecureStore::remove(QString key) const
{
    const QString service = m_serviceName;
    QCoro::Task<> opened = untilOpen(m_opening);
    co_await opened;
    const auto job = makeJob<QKeychain::DeletePasswordJob>(service, key);
    const QKeychain::Error error = co_await run(job.get());
    // Removing an entry that is not there counts as success, so a removal can be repeated.
    co_return error == QKeychain::NoError || error == QKeychain::EntryNotFound;
}

} // namespace lirafon

#include "secure_store.moc"
