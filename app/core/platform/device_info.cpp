/*
 * Describes this computer from the caller's identifier, the application version and the trimmed
 * host name, with kUnknownDeviceName for a blank one.
 */
#include "device_info.h"

#include "app_version.h"

#include <QSysInfo>

namespace lirafon {

LIRAFON_RECORD_FUNCTIONS(DeviceInfo)

DeviceInfo DeviceInfo::current(const QString& deviceId)
{
    const QString name = QSysInfo::machineHostName().trimmed();
    return DeviceInfo{deviceId, QStringLiteral("windows"), lirafon::appVersion(),
                      name.isEmpty() ? QString::fromUtf8(kUnknownDeviceName) : name};
}

} // namespace lirafon
