// One playable track of a post, as the track endpoint and the post page send it.
#pragma once

#include "artist_ref.h"
#include "download_link.h"
#include "gate.h"

#include "core/utils/record_fields.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

namespace lirafon {

struct Track {
    Q_GADGET
    QML_VALUE_TYPE(track)
    Q_PROPERTY(qint64 postId MEMBER postId)
    Q_PROPERTY(qint64 trackIndex MEMBER trackIndex)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString singer MEMBER singer)
    Q_PROPERTY(QList<lirafon::ArtistRef> artists MEMBER artists)
    Q_PROPERTY(QString genre MEMBER genre)
    Q_PROPERTY(bool isAlbum MEMBER isAlbum)
    Q_PROPERTY(QString cover MEMBER cover)
    Q_PROPERTY(qint64 duration MEMBER duration)
    // Stream addresses by quality key: the keys are the service's own, not a fixed set.
    Q_PROPERTY(QVariantMap playback READ playbackForQml)
    Q_PROPERTY(QStringList availableQualities MEMBER availableQualities)
    Q_PROPERTY(bool isFav MEMBER isFav)
    Q_PROPERTY(bool playable MEMBER playable)
    // A Gate, or null for a track nobody refuses: a QML value type cannot be null.
    Q_PROPERTY(QVariant gate READ gateForQml)
    Q_PROPERTY(QString deeplink MEMBER deeplink)
    Q_PROPERTY(QString shareUrl MEMBER shareUrl)
    Q_PROPERTY(QString lyric MEMBER lyric)
    Q_PROPERTY(bool isLocked READ isLocked)

public:
    qint64 postId = 0;
    qint64 trackIndex = 0;            // the track's place inside its post
    QString title;
    QString singer;                   // the artists' names as one line
    QList<ArtistRef> artists;
    QString genre;
    bool isAlbum = false;
    QString cover;                    // image address
    qint64 duration = 0;              // whole seconds; 0 or less: unknown
    QMap<QString, QString> playback;  // quality key to stream address
    QStringList availableQualities;
    QList<DownloadLink> downloads;
    bool isFav = false;               // the signed-in user's favourite
    bool playable = false;
    std::optional<Gate> gate;         // why the track is refused, when it is
    QString deeplink;
    QString shareUrl;
    QString lyric;

    LIRAFON_RECORD(Track)
    static void fields(auto& field)
    {
        field("post_id", &Track::postId);
        field("track_index", &Track::trackIndex);
        field("title", &Track::title);
        field("singer", &Track::singer);
        field("artists", &Track::artists);
        field("genre", &Track::genre);
        field("is_album", &Track::isAlbum);
        field("cover", &Track::cover);
        field("duration", &Track::duration);
        field("playback", &Track::playback);
        field("available_qualities", &Track::availableQualities);
        field("downloads", &Track::downloads);
        field("is_fav", &Track::isFav);
        field("playable", &Track::playable);
        field("gate", &Track::gate);
        field("deeplink", &Track::deeplink);
        field("share_url", &Track::shareUrl);
        field("lyric", &Track::lyric);
    }

    // Whether a post page cannot play it: not playable, or no stream at all. The gate, when
    // present, says why.
    bool isLocked() const { return !playable || playback.isEmpty(); }

private:
    QVariantMap playbackForQml() const;
    QVariant gateForQml() const { return gate ? QVariant::fromValue(*gate) : QVariant(); }
};

} // namespace lirafon
