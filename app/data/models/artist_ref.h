// The short reference to an artist inside tracks and reels.
#pragma once

#include "core/utils/record_fields.h"

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

namespace lirafon {

// Carries just enough of an artist to name, picture and link to it, with no counts or nested
// lists. fields() pairs the members with their JSON keys, and each member is also a QML property.
// A default-built reference has id 0 and empty texts.
struct ArtistRef {
    Q_GADGET
    QML_VALUE_TYPE(artistRef)
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString image MEMBER image)
    Q_PROPERTY(QString deeplink MEMBER deeplink)
    Q_PROPERTY(QString shareUrl MEMBER shareUrl)

public:
    qint64 id = 0;   // the artist's term id
    QString name;
    QString image;
    QString deeplink;
    QString shareUrl;

    LIRAFON_RECORD(ArtistRef)
    static void fields(auto& field)
    {
        field("id", &ArtistRef::id);
        field("name", &ArtistRef::name);
        field("image", &ArtistRef::image);
        field("deeplink", &ArtistRef::deeplink);
        // The one key here that differs from its member's name.
        field("share_url", &ArtistRef::shareUrl);
    }
};

} // namespace lirafon
