// The outcome of asking for a track's download.
#pragma once

#include <QObject>

namespace lirafon {

namespace download_request {
Q_NAMESPACE
enum class DownloadRequestResult {
    queued,         // the downloader took the new task
    alreadyExists,  // the track's download is finished, running or queued
    limitReached,   // the service's download limit
    storageFull,    // the finished downloads fill the storage cap
    notCharging,    // downloads wait for the charger and the computer is not charging
    failed,         // any other refusal, no file address, or the downloader refused the task
};
Q_ENUM_NS(DownloadRequestResult)
} // namespace download_request

using download_request::DownloadRequestResult;

} // namespace lirafon
