// An artist's page; also the item of every list of artists.
#pragma once

#include "post_card.h"
#include "release.h"
#include "track_light.h"

#include "core/utils/record_fields.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

namespace lirafon {

// Holds an artist as plain values and ties each one to its JSON key in fields(), which hands key
// and member pointer pairs to whatever callable it is given. QML reads the scalar members through
// the properties, while the nested lists appear in fields() alone. A new member therefore needs an
// entry in fields() to take part in the record, and a property as well if QML must see it.
struct Artist {
    // Q_GADGET leaves the access level private, so the "public:" after the properties is what
    // keeps the members reachable from other code.
    Q_GADGET
    QML_VALUE_TYPE(artist)
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString slug MEMBER slug)
    Q_PROPERTY(QString description MEMBER description)
    Q_PROPERTY(QString image MEMBER image)
    Q_PROPERTY(QString background MEMBER background)
    Q_PROPERTY(QString gender MEMBER gender)
    Q_PROPERTY(qint64 postCount MEMBER postCount)
    Q_PROPERTY(qint64 followCount MEMBER followCount)
    Q_PROPERTY(qint64 views MEMBER views)
    Q_PROPERTY(qint64 playCount MEMBER playCount)
    Q_PROPERTY(bool isFollowed MEMBER isFollowed)
    Q_PROPERTY(QString deeplink MEMBER deeplink)
    Q_PROPERTY(QString shareUrl MEMBER shareUrl)

public:
    qint64 id = 0;   // the artist's term id
    QString name;
    QString slug;
    QString description;
    QString image;        // image address
    QString background;   // image address
    QString gender;
    qint64 postCount = 0;
    qint64 followCount = 0;
    qint64 views = 0;
    qint64 playCount = 0;
    bool isFollowed = false;
    QString deeplink;
    QString shareUrl;
    // This list and the four below have no Q_PROPERTY, so QML cannot read them by name from an
    // artist value.
    QList<TrackLight> topTracks;
    QList<PostCard> albums;
    QList<PostCard> singles;
    QList<PostCard> playlists;
    QList<Release> releases;

    LIRAFON_RECORD(Artist)
    static void fields(auto& field)
    {
        field("id", &Artist::id);
        field("name", &Artist::name);
        field("slug", &Artist::slug);
        field("description", &Artist::description);
        field("image", &Artist::image);
        field("background", &Artist::background);
        field("gender", &Artist::gender);
        // The key is spelled apart from the member: "post_count" fills postCount. Renaming the
        // member must leave this text unchanged.
        field("post_count", &Artist::postCount);
        field("follow_count", &Artist::followCount);
        field("views", &Artist::views);
        field("play_count", &Artist::playCount);
        field("is_followed", &Artist::isFollowed);
        field("deeplink", &Artist::deeplink);
        field("share_url", &Artist::shareUrl);
        field("top_tracks", &Artist::topTracks);
        field("albums", &Artist::albums);
        field("singles", &Artist::singles);
        field("playlists", &Artist::playlists);
        field("releases", &Artist::releases);
    }
};

} // namespace lirafon
