// The records that exist only inside home sections: a user's playlist and its owner, a shortcut
// offered by the service, and a slide of the banner slider.
#pragma once

#include "core/utils/record_fields.h"

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQmlIntegration/qqmlintegration.h>

namespace lirafon {

struct PlaylistOwner {
    Q_GADGET
    QML_VALUE_TYPE(playlistOwner)
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)

public:
    qint64 id = 0;   // the owner's user id
    QString name;

    LIRAFON_RECORD(PlaylistOwner)
    static void fields(auto& field)
    {
        field("id", &PlaylistOwner::id);
        field("name", &PlaylistOwner::name);
    }
};

// A user's playlist shown on the home page.
struct UserPlaylistCard {
    Q_GADGET
    QML_VALUE_TYPE(userPlaylistCard)
    Q_PROPERTY(QString playlistId MEMBER playlistId)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(qint64 trackCount MEMBER trackCount)
    Q_PROPERTY(QString cover MEMBER cover)
    Q_PROPERTY(QStringList covers MEMBER covers)
    Q_PROPERTY(lirafon::PlaylistOwner owner MEMBER owner)
    Q_PROPERTY(QString deeplink MEMBER deeplink)

public:
    QString playlistId;
    QString title;
    qint64 trackCount = 0;
    QString cover;         // one picture, for a playlist without `covers`
    QStringList covers;    // pictures for a mosaic of up to four
    PlaylistOwner owner;
    QString deeplink;

    LIRAFON_RECORD(UserPlaylistCard)
    static void fields(auto& field)
    {
        field("playlist_id", &UserPlaylistCard::playlistId);
        field("title", &UserPlaylistCard::title);
        field("track_count", &UserPlaylistCard::trackCount);
        field("cover", &UserPlaylistCard::cover);
        field("covers", &UserPlaylistCard::covers);
        field("owner", &UserPlaylistCard::owner);
        field("deeplink", &UserPlaylistCard::deeplink);
    }
};

// A shortcut the service offers on the home page.
struct QuickAccessCard {
    Q_GADGET
    QML_VALUE_TYPE(quickAccessCard)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString link MEMBER link)
    Q_PROPERTY(QString icon MEMBER icon)

public:
    QString title;
    QString link;
    QString icon;   // the key of its icon: "favorite", "playlist", "history", …

    LIRAFON_RECORD(QuickAccessCard)
    static void fields(auto& field)
    {
        field("title", &QuickAccessCard::title);
        field("link", &QuickAccessCard::link);
        field("icon", &QuickAccessCard::icon);
    }
};

// One picture of the banner slider.
struct BannerSlide {
    Q_GADGET
    QML_VALUE_TYPE(bannerSlide)
    Q_PROPERTY(QString image MEMBER image)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString link MEMBER link)

public:
    QString image;
    QString title;   // not drawn by the slider
    QString link;    // empty for a slide without action

    LIRAFON_RECORD(BannerSlide)
    static void fields(auto& field)
    {
        field("image", &BannerSlide::image);
        field("title", &BannerSlide::title);
        field("link", &BannerSlide::link);
    }
};

} // namespace lirafon
