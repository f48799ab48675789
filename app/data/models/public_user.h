// What the service shows of a user to others, and the whole public page of one user.
#pragma once

#include "artist.h"
#include "user_playlist.h"

#include "core/utils/record_fields.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

namespace lirafon {

struct PublicUser {
    Q_GADGET
    QML_VALUE_TYPE(publicUser)
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(QString displayName MEMBER displayName)
    Q_PROPERTY(QString nickname MEMBER nickname)
    Q_PROPERTY(QString avatar MEMBER avatar)
    Q_PROPERTY(QString description MEMBER description)
    Q_PROPERTY(bool isPublic MEMBER isPublic)
    Q_PROPERTY(QString deeplink MEMBER deeplink)
    Q_PROPERTY(QString shareUrl MEMBER shareUrl)
    Q_PROPERTY(QString name READ name)

public:
    qint64 id = 0;
    QString displayName;
    QString nickname;
    QString avatar;
    QString description;
    bool isPublic = false;
    QString deeplink;
    QString shareUrl;

    // The display name, or "کاربر " and the id for a user without one.
    QString name() const;

    LIRAFON_RECORD(PublicUser)
    static void fields(auto& field)
    {
        field("id", &PublicUser::id);
        field("display_name", &PublicUser::displayName);
        field("nickname", &PublicUser::nickname);
        field("avatar", &PublicUser::avatar);
        field("description", &PublicUser::description);
        field("is_public", &PublicUser::isPublic);
        field("deeplink", &PublicUser::deeplink);
        field("share_url", &PublicUser::shareUrl);
    }
};

// One reply about a user, never compared: a page shows it as it came.
struct PublicProfile {
    PublicUser user;
    QList<UserPlaylist> playlists;      // the user's public playlists, in the service's order
    QList<Artist> followedArtists;      // in the service's order
};

} // namespace lirafon
