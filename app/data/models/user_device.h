// One device on which the user's account is signed in.
#pragma once

#include "core/utils/record_fields.h"

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

namespace lirafon {

struct UserDevice {
    Q_GADGET
    QML_VALUE_TYPE(userDevice)
    Q_PROPERTY(QString deviceId MEMBER deviceId)
    Q_PROPERTY(QString platform MEMBER platform)
    Q_PROPERTY(QString deviceName MEMBER deviceName)
    Q_PROPERTY(QString appVersion MEMBER appVersion)
    Q_PROPERTY(bool active MEMBER active)
    Q_PROPERTY(QString lastSeen MEMBER lastSeen)
    Q_PROPERTY(QString createdAt MEMBER createdAt)
    Q_PROPERTY(bool isCurrent MEMBER isCurrent)

public:
    QString deviceId;     // what sign-in requests send as device_id
    QString platform;
    QString deviceName;
    QString appVersion;
    bool active = false;
    QString lastSeen;     // ISO date-time
    QString createdAt;    // ISO date-time
    bool isCurrent = false;   // the device this client runs on

    LIRAFON_RECORD(UserDevice)
    static void fields(auto& field)
    {
        field("device_id", &UserDevice::deviceId);
        field("platform", &UserDevice::platform);
        field("device_name", &UserDevice::deviceName);
        field("app_version", &UserDevice::appVersion);
        field("active", &UserDevice::active);
        field("last_seen", &UserDevice::lastSeen);
        field("created_at", &UserDevice::createdAt);
        field("is_current", &UserDevice::isCurrent);
    }

    // The same device, marked as the one this client runs on.
    UserDevice asCurrent() const
    {
        UserDevice current = *this;
        current.isCurrent = true;
        return current;
    }
};

} // namespace lirafon
