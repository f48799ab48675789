// What the background downloader is given and what it tells: a task (one file to fetch into a
// folder, with its metadata and rules) and the updates of its status and progress.
#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace lirafon {

struct DownloadTask {
    QString taskId;          // chosen when the task is made, stable across restarts
    QString url;
    QString filename;
    QString directory;       // absolute
    QString group;
    QString metaData;        // the owner's own text, handed back with every update
    QString displayName;
    bool requiresWiFi = false;
    int retries = 0;         // further tries after a failed one
    bool allowPause = true;

    friend bool operator==(const DownloadTask&, const DownloadTask&) = default;

    // A new task with an identifier of its own.
    static DownloadTask make();
    // Where the finished file lies, and where it grows until then.
    QString filePath() const;
    QString partPath() const;
};

enum class TaskStatus { enqueued, running, complete, notFound, failed, canceled, waitingToRetry, paused };

// complete, notFound, failed and canceled: the task has ended.
bool isFinal(TaskStatus status);
QString taskStatusName(TaskStatus status);
std::optional<TaskStatus> taskStatusNamed(const QString& name);

// How the downloader describes a failure because the disk has no room left, ahead of the details,
// so that the task's owner can say so in its own words.
inline constexpr char kNoSpaceError[] = "no space left on the disk";
QString noSpaceError(const QString& detail);
bool isNoSpaceError(const QString& error);

// How the downloader describes a task that waits for the server to be reachable again (no answer
// came, the bytes stopped coming, or the computer is offline), ahead of the details: it spends no
// try meanwhile, and its owner can show that it waits for the connection.
inline constexpr char kUnreachableError[] = "waiting for the server to be reachable";
QString unreachableError(const QString& detail);
bool isUnreachableError(const QString& error);

// Only web addresses with a host are fetched: anything else could read or write what it names.
bool isFetchableAddress(const QString& url);

struct TaskUpdate {
    enum class Kind { status, progress };
    Kind kind = Kind::status;
    DownloadTask task;
    TaskStatus status = TaskStatus::enqueued;  // a status update's
    QString error;                             // a failure's description, "" when none
    double progress = 0;                       // a progress update's, 0 to 1
    qint64 expectedFileSize = -1;              // a progress update's, -1 when unknown
};

// The texts of the notifications of each state; "{displayName}" stands for the task's. Kept for a
// platform that shows the downloader's notifications; this one shows none.
struct TaskNotificationTexts {
    QString runningTitle, runningBody;
    QString completeTitle, completeBody;
    QString errorTitle, errorBody;
    QString pausedTitle, pausedBody;
    bool showProgressBar = false;
    bool tapOpensFile = false;
    QString groupNotificationId;

    friend bool operator==(const TaskNotificationTexts&, const TaskNotificationTexts&) = default;
};

// How many transfers run at once: overall, per host and per group (0: no limit).
struct TaskQueueLimits {
    int maxConcurrent = 2;
    int maxPerHost = 0;
    int maxPerGroup = 0;

    friend bool operator==(const TaskQueueLimits&, const TaskQueueLimits&) = default;
};

} // namespace lirafon
