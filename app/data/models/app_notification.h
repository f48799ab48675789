// An in-app notification of the signed-in user: news of the service, a new release, the outcome
// of something the user asked for.
#pragma once

#include "core/utils/record_fields.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

namespace lirafon {

struct AppNotification {
    Q_GADGET
    QML_VALUE_TYPE(appNotification)
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString message MEMBER message)
    Q_PROPERTY(QString type MEMBER type)
    Q_PROPERTY(QString image MEMBER image)
    Q_PROPERTY(QString deeplink MEMBER deeplink)
    Q_PROPERTY(bool isRead MEMBER isRead)
    Q_PROPERTY(QString createdAt MEMBER createdAt)
    Q_PROPERTY(QString dateJalali MEMBER dateJalali)

public:
    qint64 id = 0;
    QString title;
    QString message;
    // "success", "warning", "error" and "release" are told apart; anything else is a general notice.
    QString type = QStringLiteral("info");
    QString image;        // image address
    QString deeplink;     // a link of the client's scheme or a web link, opened on a tap
    bool isRead = false;
    QString createdAt;    // ISO date-time
    QString dateJalali;   // the service's display date

    LIRAFON_RECORD(AppNotification)
    static void fields(auto& field)
    {
        field("id", &AppNotification::id);
        field("title", &AppNotification::title);
        field("message", &AppNotification::message);
        field("type", &AppNotification::type);
        field("image", &AppNotification::image);
        field("deeplink", &AppNotification::deeplink);
        field("is_read", &AppNotification::isRead);
        field("created_at", &AppNotification::createdAt);
        field("date_jalali", &AppNotification::dateJalali);
    }

    // The same notification, read.
    AppNotification asRead() const
    {
        AppNotification read = *this;
        read.isRead = true;
        return read;
    }
};

// The notification list as the service gives it: its items in order and the unread count it
// reports (not recounted from the items, which are one page).
struct NotificationsState {
    Q_GADGET
    Q_PROPERTY(qint64 unread MEMBER unread)

public:
    QList<AppNotification> items;
    qint64 unread = 0;

    bool operator==(const NotificationsState&) const = default;
};

} // namespace lirafon
