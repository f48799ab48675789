/*
 * Names each status by its enumerator, so renaming an enumerator leaves rows stored under the old
 * name unreadable.
 */
#include "download_status.h"

#include <QMetaEnum>

namespace lirafon::download_status {

QString downloadStatusName(DownloadStatus status)
{
    return QString::fromLatin1(QMetaEnum::fromType<DownloadStatus>().valueToKey(int(status)));
}

std::optional<DownloadStatus> downloadStatusNamed(const QString& name)
{
    // A status left out of kAllDownloadStatuses could be written but not read back.
    for (const DownloadStatus status : kAllDownloadStatuses) {
        if (downloadStatusName(status) == name)
            return status;
    }
    return std::nullopt;
}

} // namespace lirafon::download_status
