#include "device_info.h"

#include "app_version.h"

#include <QSysInfo>

namespace lirafon {

DeviceInfo DeviceInfo::current(const QString& deviceId)
{
    const QString name = QSysInfo::machineHostName().trimmed();
    return DeviceInfo{deviceId, QStringLiteral("windows"), lirafon::appVersion(),
                      name.isEmpty() ? QString::fromUtf8(kUnknownDeviceName) : name};
}

QJsonObject DeviceInfo::toJson() const
{
    return QJsonObject{{QStringLiteral("device_id"), deviceId},
                       {QStringLiteral("platform"), platform},
                       {QStringLiteral("app_version"), appVersion},
                       {QStringLiteral("device_name"), deviceName}};
}

} // namespace lirafon
