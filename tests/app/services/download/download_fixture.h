// What the tests of downloads share: the fake service over a folder of files made for the test
// (random bytes, or WAV audio), a log of a downloader's updates, and a downloader over a task
// store of the test's own whose pauses before another try pass on a clock the test moves.
#pragma once

#include "await.h"
#include "fake_service_process.h"
#include "manual_clock.h"
#include "test_environment.h"

#include "services/download/background_downloader.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace lirafon::test {

inline QByteArray randomBytes(qsizetype size, quint32 seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator random(seed);
    for (qsizetype at = 0; at < size; ++at)
        bytes[at] = char(random.bounded(256));
    return bytes;
}

inline QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QByteArray sha1Of(const QString& path)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha1);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        return {};
    return hash.result().toHex();
}

inline void writeBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// Every update a downloader told, in order.
class UpdateLog {
public:
    explicit UpdateLog(BackgroundDownloader& downloader)
    {
        QObject::connect(&downloader, &BackgroundDownloader::updated, &m_context,
                         [this](const TaskUpdate& update) { updates.append(update); });
    }

    QList<TaskStatus> statuses(const QString& taskId) const
    {
        QList<TaskStatus> seen;
        for (const TaskUpdate& update : updates) {
            if (update.task.taskId == taskId && update.kind == TaskUpdate::Kind::status)
                seen.append(update.status);
        }
        return seen;
    }
    std::optional<TaskStatus> last(const QString& taskId) const
    {
        const QList<TaskStatus> seen = statuses(taskId);
        return seen.isEmpty() ? std::nullopt : std::optional(seen.last());
    }
    double progress(const QString& taskId) const
    {
        double latest = 0;
        for (const TaskUpdate& update : updates) {
            if (update.task.taskId == taskId && update.kind == TaskUpdate::Kind::progress)
                latest = update.progress;
        }
        return latest;
    }

    QList<TaskUpdate> updates;

private:
    QObject m_context;
};

class DownloadFixture {
public:
    DownloadFixture()
    {
        if (!media.isValid() || !files.isValid())
            qFatal("cannot make the download folders");
        service = std::make_unique<FakeServiceProcess>(QStringLiteral(LIRAFON_DEMO_FIXTURES), media.path());
    }

    // A file the service serves below /media/download/, and its address.
    QString serve(const QString& name, const QByteArray& bytes)
    {
        writeBytes(media.filePath(QStringLiteral("download/") + name), bytes);
        return address(name);
    }
    QString address(const QString& name) const { return service->siteUrl() + QStringLiteral("/media/download/") + name; }

    // A downloader over the task store at `store` (a fresh one unless given).
    std::unique_ptr<BackgroundDownloader> downloader(QString store = {})
    {
        if (store.isEmpty())
            store = files.filePath(QStringLiteral("store-%1/tasks.sqlite").arg(++m_stores));
        lastStore = store;
        BackgroundDownloader::Options options;
        options.storePath = store;
        options.clock = clock;
        options.stallTimeout = stallTimeout;
        return std::make_unique<BackgroundDownloader>(options);
    }

    DownloadTask task(const QString& url, const QString& name)
    {
        DownloadTask task = DownloadTask::make();
        task.url = url;
        task.filename = name;
        task.directory = files.filePath(QStringLiteral("work"));
        task.group = QStringLiteral("cv_audio");
        task.metaData = QStringLiteral("{}");
        task.displayName = name;
        task.retries = 3;
        return task;
    }

    int mediaRequests(const QString& name)
    {
        int count = 0;
        for (const QJsonValue& path : service->control(QStringLiteral("media-requests")).toArray())
            count += path.toString() == QStringLiteral("download/") + name ? 1 : 0;
        return count;
    }

    QTemporaryDir media;
    QTemporaryDir files;
    std::unique_ptr<FakeServiceProcess> service;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    // How long the downloaders made next wait on a connection that brings nothing.
    std::chrono::milliseconds stallTimeout = BackgroundDownloader::Options().stallTimeout;
    QString lastStore;

private:
    int m_stores = 0;
};

} // namespace lirafon::test
