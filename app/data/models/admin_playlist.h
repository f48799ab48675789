// An official playlist of the service.
#pragma once

#include "term.h"
#include "track_light.h"

#include "core/utils/record_fields.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

namespace lirafon {

// The field list below covers every member, but QML sees less: tracks has no property, so a page
// has to get the tracks from C++ by another way.
struct AdminPlaylist {
    // Q_GADGET leaves the access at private, so the "public:" before the fields is needed.
    Q_GADGET
    QML_VALUE_TYPE(adminPlaylist)
    Q_PROPERTY(qint64 postId MEMBER postId)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString cover MEMBER cover)
    Q_PROPERTY(QString content MEMBER content)
    // An ArtistRef, or null without one: a QML value type cannot be null.
    Q_PROPERTY(QVariant artist READ artistForQml)
    Q_PROPERTY(qint64 trackCount MEMBER trackCount)
    Q_PROPERTY(qint64 views MEMBER views)
    Q_PROPERTY(QString date MEMBER date)
    Q_PROPERTY(QString dateJalali MEMBER dateJalali)
    Q_PROPERTY(QString deeplink MEMBER deeplink)
    Q_PROPERTY(QString shareUrl MEMBER shareUrl)

public:
    qint64 postId = 0;
    QString title;
    QString cover;                // image address
    QString content;              // HTML description
    std::optional<Term> artist;   // the artist the playlist is about, when it is about one
    // Read apart from the tracks list and never compared with it here: a reply with a count of 40
    // and no "tracks" key gives 40 beside an empty list.
    qint64 trackCount = 0;
    QList<TrackLight> tracks;
    qint64 views = 0;
    QString date;
    QString dateJalali;
    QString deeplink;
    QString shareUrl;

    LIRAFON_RECORD(AdminPlaylist)
    static void fields(auto& field)
    {
        // Pairs a JSON key with its member and leaves the work to the visitor; a new member needs
        // its own line here to take part.
        field("post_id", &AdminPlaylist::postId);
        field("title", &AdminPlaylist::title);
        field("cover", &AdminPlaylist::cover);
        field("content", &AdminPlaylist::content);
        field("artist", &AdminPlaylist::artist);
        field("track_count", &AdminPlaylist::trackCount);
        field("tracks", &AdminPlaylist::tracks);
        field("views", &AdminPlaylist::views);
        field("date", &AdminPlaylist::date);
        field("date_jalali", &AdminPlaylist::dateJalali);
        field("deeplink", &AdminPlaylist::deeplink);
        field("share_url", &AdminPlaylist::shareUrl);
    }

private:
    // Wraps the Term itself, not the optional, so that QML can reach its properties. The property
    // may use this private reader because the code moc generates is a member of the struct.
    QVariant artistForQml() const { return artist ? QVariant::fromValue(*artist) : QVariant(); }
};

} // namespace lirafon
