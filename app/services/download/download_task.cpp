/*
 * Gives tasks their identifiers and paths, turns statuses into names and back, and marks failure
 * texts so that they can be recognised later. The functions keep no state: each pair agrees only
 * through a shared table or prefix.
 */
#include "download_task.h"

#include <QUuid>

#include <array>

namespace lirafon {

namespace {

// Read in both directions: a new status needs a row here and a larger array size, or its name
// comes out empty.
constexpr std::array<std::pair<TaskStatus, const char*>, 8> kNames{{
    {TaskStatus::enqueued, "enqueued"},
    {TaskStatus::running, "running"},
    {TaskStatus::complete, "complete"},
    {TaskStatus::notFound, "notFound"},
    {TaskStatus::failed, "failed"},
    {TaskStatus::canceled, "canceled"},
    {TaskStatus::waitingToRetry, "waitingToRetry"},
    {TaskStatus::paused, "paused"},
}};

} // namespace

DownloadTask DownloadTask::make()
{
    // Only the identifier is set; a task rebuilt from a row has it replaced by the row's.
    DownloadTask task;
    task.taskId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    return task;
}

QString DownloadTask::filePath() const
{
    // Tasks with the same folder and filename share this path, whatever their identifiers.
    return directory + u'/' + filename;
}

QString DownloadTask::partPath() const
{
    return filePath() + QStringLiteral(".part");
}

bool isFinal(TaskStatus status)
{
    // Paused and waitingToRetry are not final, so reconcile still cancels such tasks when no row
    // owns them.
    return status == TaskStatus::complete || status == TaskStatus::notFound || status == TaskStatus::failed
        || status == TaskStatus::canceled;
}

QString taskStatusName(TaskStatus status)
{
    for (const auto& [value, name] : kNames) {
        if (value == status)
            return QLatin1String(name);
    }
    return {};
}

std::optional<TaskStatus> taskStatusNamed(const QString& name)
{
    for (const auto& [value, text] : kNames) {
        if (name == QLatin1String(text))
            return value;
    }
    return std::nullopt;
}

QString noSpaceError(const QString& detail)
{
    return QLatin1String(kNoSpaceError) + QStringLiteral(": ") + detail;
}

// Matches the start only: text put before the prefix would hide it.
bool isNoSpaceError(const QString& error)
{
    return error.startsWith(QLatin1String(kNoSpaceError));
}

QString unreachableError(const QString& detail)
{
    return QLatin1String(kUnreachableError) + QStringLiteral(": ") + detail;
}

bool isUnreachableError(const QString& error)
{
    return error.startsWith(QLatin1String(kUnreachableError));
}

bool isFetchableAddress(const QString& url)
{
    const QUrl address(url, QUrl::StrictMode);
    const QString scheme = address.scheme().toLower();
    return address.isValid() && (scheme == u"http" || scheme == u"https") && !address.host().isEmpty();
}

} // namespace lirafon
