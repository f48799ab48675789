// A playlist that a user made, and its owner.
#pragma once

#include "core/utils/record_fields.h"

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQmlIntegration/qqmlintegration.h>

namespace lirafon {

struct PlaylistOwnerRef {
    Q_GADGET
    QML_VALUE_TYPE(playlistOwnerRef)
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString avatar MEMBER avatar)

public:
    qint64 id = 0;   // 0 or less: no known owner
    QString name;
    QString avatar;

    LIRAFON_RECORD(PlaylistOwnerRef)
    static void fields(auto& field)
    {
        field("id", &PlaylistOwnerRef::id);
        field("name", &PlaylistOwnerRef::name);
        field("avatar", &PlaylistOwnerRef::avatar);
    }
};

struct UserPlaylist {
    Q_GADGET
    QML_VALUE_TYPE(userPlaylist)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString desc MEMBER desc)
    Q_PROPERTY(QString visibility MEMBER visibility)
    Q_PROPERTY(bool isPublic MEMBER isPublic)
    Q_PROPERTY(qint64 trackCount MEMBER trackCount)
    Q_PROPERTY(QString cover MEMBER cover)
    Q_PROPERTY(QStringList covers MEMBER covers)
    Q_PROPERTY(lirafon::PlaylistOwnerRef owner MEMBER owner)
    Q_PROPERTY(bool isOwner MEMBER isOwner)
    Q_PROPERTY(QString created MEMBER created)
    Q_PROPERTY(QString createdJalali MEMBER createdJalali)
    Q_PROPERTY(QString deeplink MEMBER deeplink)

public:
    QString id;                                     // the service's opaque id
    QString title;
    QString desc;
    QString visibility = QStringLiteral("private"); // the service's word; isPublic is what counts
    bool isPublic = false;
    qint64 trackCount = 0;
    QString cover;
    QStringList covers;                             // covers of its first tracks, for a mosaic
    PlaylistOwnerRef owner;
    bool isOwner = false;                           // the signed-in user made it
    QString created;                                // ISO date
    QString createdJalali;
    QString deeplink;

    LIRAFON_RECORD(UserPlaylist)
    static void fields(auto& field)
    {
        field("playlist_id", &UserPlaylist::id);
        field("title", &UserPlaylist::title);
        field("desc", &UserPlaylist::desc);
        field("visibility", &UserPlaylist::visibility);
        field("is_public", &UserPlaylist::isPublic);
        field("track_count", &UserPlaylist::trackCount);
        field("cover", &UserPlaylist::cover);
        field("covers", &UserPlaylist::covers);
        field("owner", &UserPlaylist::owner);
        field("is_owner", &UserPlaylist::isOwner);
        field("created", &UserPlaylist::created);
        field("created_jalali", &UserPlaylist::createdJalali);
        field("deeplink", &UserPlaylist::deeplink);
    }
};

// The counts of the signed-in user's library.
struct LibrarySummary {
    Q_GADGET
    QML_VALUE_TYPE(librarySummary)
    Q_PROPERTY(qint64 favPosts MEMBER favPosts)
    Q_PROPERTY(qint64 favTracks MEMBER favTracks)
    Q_PROPERTY(qint64 followedArtists MEMBER followedArtists)
    Q_PROPERTY(qint64 playlists MEMBER playlists)
    Q_PROPERTY(qint64 playlistTracks MEMBER playlistTracks)

public:
    qint64 favPosts = 0;
    qint64 favTracks = 0;
    qint64 followedArtists = 0;
    qint64 playlists = 0;
    qint64 playlistTracks = 0;

    LIRAFON_RECORD(LibrarySummary)
    static void fields(auto& field)
    {
        field("fav_posts", &LibrarySummary::favPosts);
        field("fav_tracks", &LibrarySummary::favTracks);
        field("followed_artists", &LibrarySummary::followedArtists);
        field("playlists", &LibrarySummary::playlists);
        field("playlist_tracks", &LibrarySummary::playlistTracks);
    }
};

} // namespace lirafon
