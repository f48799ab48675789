// The state of a download, stored in its row by name.
#pragma once

#include <QObject>
#include <QString>

#include <optional>

namespace lirafon {

namespace download_status {
Q_NAMESPACE
// In this order; queued also covers a task that waits before retrying.
enum class DownloadStatus { queued, running, paused, completed, failed };
Q_ENUM_NS(DownloadStatus)

// The stored name ("queued").
QString downloadStatusName(DownloadStatus status);
// The status of exactly that name, else none.
std::optional<DownloadStatus> downloadStatusNamed(const QString& name);

inline size_t qHash(DownloadStatus status, size_t seed = 0) { return ::qHash(int(status), seed); }
// Its printed form in a row's toString.
inline QString textOf(DownloadStatus status) { return downloadStatusName(status); }
} // namespace download_status

using download_status::DownloadStatus;
using download_status::downloadStatusName;
using download_status::downloadStatusNamed;

inline constexpr DownloadStatus kAllDownloadStatuses[] = {DownloadStatus::queued, DownloadStatus::running,
                                                          DownloadStatus::paused, DownloadStatus::completed,
                                                          DownloadStatus::failed};

} // namespace lirafon
