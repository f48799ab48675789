// The signed-in user as the service describes it (the "user" of a new session and of /auth/me).
#pragma once

#include "core/utils/record_fields.h"

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

namespace lirafon {

struct AppUser {
    Q_GADGET
    QML_VALUE_TYPE(appUser)
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(QString username MEMBER username)
    Q_PROPERTY(QString displayName MEMBER displayName)
    Q_PROPERTY(QString nickname MEMBER nickname)
    Q_PROPERTY(QString email MEMBER email)
    Q_PROPERTY(QString phone MEMBER phone)
    Q_PROPERTY(QString avatar MEMBER avatar)
    Q_PROPERTY(QString description MEMBER description)
    Q_PROPERTY(QString city MEMBER city)
    Q_PROPERTY(bool profilePublic MEMBER profilePublic)
    Q_PROPERTY(QString registeredAt MEMBER registeredAt)
    Q_PROPERTY(QString shownName READ shownName)
    Q_PROPERTY(QString initials READ initials)

public:
    qint64 id = 0;
    QString username;
    QString displayName;
    QString nickname;
    QString email;
    QString phone;
    QString avatar;   // image address
    QString description;
    QString city;
    bool profilePublic = false;
    QString registeredAt;

    LIRAFON_RECORD(AppUser)
    static void fields(auto& field)
    {
        field("id", &AppUser::id);
        field("username", &AppUser::username);
        field("display_name", &AppUser::displayName);
        field("nickname", &AppUser::nickname);
        field("email", &AppUser::email);
        field("phone", &AppUser::phone);
        field("avatar", &AppUser::avatar);
        field("description", &AppUser::description);
        field("city", &AppUser::city);
        field("profile_public", &AppUser::profilePublic);
        field("registered_at", &AppUser::registeredAt);
    }

    // The user object under "user" of a reply's data, which must be there: a reply without one, or
    // with another JSON type, fails with JsonTypeError.
    static AppUser fromReplyData(const QJsonObject& data);

    // The display name, else the nickname, else the part before "@" of the display name (or of the
    // user name when there is no display name), so that an e-mail address shows its local part.
    QString shownName() const;
    // The first letters of the first two words of shownName(); "؟" when it is empty.
    QString initials() const;
};

// What initials() gives for a user without a name.
inline constexpr char kNoInitials[] = "؟";

} // namespace lirafon
