// This computer as every sign-in describes it to the service.
#pragma once

#include "core/utils/record_fields.h"

#include <QJsonObject>
#include <QString>

namespace lirafon {

inline constexpr char kUnknownDeviceName[] = "دستگاه ناشناس";

struct DeviceInfo {
    QString deviceId;     // the installation's identifier, "" when there is none
    QString platform;     // "windows": the service knows no other desktop platform
    QString appVersion;   // "1.0.0"
    QString deviceName;   // the computer's name, or kUnknownDeviceName

    // For the given installation identifier, with this computer's name and the application version.
    static DeviceInfo current(const QString& deviceId);

    LIRAFON_RECORD(DeviceInfo)
    static void fields(auto& field)
    {
        field("device_id", &DeviceInfo::deviceId);
        field("platform", &DeviceInfo::platform);
        field("app_version", &DeviceInfo::appVersion);
        field("device_name", &DeviceInfo::deviceName);
    }
};

} // namespace lirafon
