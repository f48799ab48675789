// The light reference to a track used by lists, rows, the play queue, the library and downloads.
#pragma once

#include "artist_ref.h"

#include "core/utils/record_fields.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

namespace lirafon {

struct TrackLight {
    Q_GADGET
    QML_VALUE_TYPE(trackLight)
    Q_PROPERTY(qint64 postId MEMBER postId)
    Q_PROPERTY(qint64 trackIndex MEMBER trackIndex)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString singer MEMBER singer)
    Q_PROPERTY(QString cover MEMBER cover)
    Q_PROPERTY(bool isAlbum MEMBER isAlbum)
    Q_PROPERTY(bool hasSource MEMBER hasSource)
    Q_PROPERTY(QString deeplink MEMBER deeplink)
    Q_PROPERTY(QString shareUrl MEMBER shareUrl)

public:
    qint64 postId = 0;
    qint64 trackIndex = 0;
    QString title;
    QString singer;
    QList<ArtistRef> artists;
    QString cover;     // image address
    bool isAlbum = false;
    bool hasSource = false;   // there is something to play
    QString deeplink;
    QString shareUrl;

    LIRAFON_RECORD(TrackLight)
    static void fields(auto& field)
    {
        field("post_id", &TrackLight::postId);
        field("track_index", &TrackLight::trackIndex);
        field("title", &TrackLight::title);
        field("singer", &TrackLight::singer);
        field("artists", &TrackLight::artists);
        field("cover", &TrackLight::cover);
        field("is_album", &TrackLight::isAlbum);
        field("has_source", &TrackLight::hasSource);
        field("deeplink", &TrackLight::deeplink);
        field("share_url", &TrackLight::shareUrl);
    }
};

} // namespace lirafon
