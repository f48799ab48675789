// The card of a post (an album, a single or a playlist) in rows and grids.
#pragma once

#include "core/utils/record_fields.h"

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

namespace lirafon {

// A plain value that QML knows as postCard. Its properties read and write the members directly and
// have no change signal, so a binding does not notice a member changed from C++. A new member
// needs a Q_PROPERTY line for QML and a field() line for the JSON; neither implies the other.
struct PostCard {
    Q_GADGET
    QML_VALUE_TYPE(postCard)
    Q_PROPERTY(qint64 postId MEMBER postId)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString subtitle MEMBER subtitle)
    Q_PROPERTY(QString cover MEMBER cover)
    Q_PROPERTY(bool isPlaylist MEMBER isPlaylist)
    Q_PROPERTY(qint64 trackCount MEMBER trackCount)
    Q_PROPERTY(qint64 views MEMBER views)
    Q_PROPERTY(QString date MEMBER date)
    Q_PROPERTY(QString dateJalali MEMBER dateJalali)
    Q_PROPERTY(QString deeplink MEMBER deeplink)
    Q_PROPERTY(QString shareUrl MEMBER shareUrl)

public:
    // The numbers and the flag need their initialisers: without them a default-made card would
    // hold indeterminate values. The strings start empty by themselves.
    qint64 postId = 0;
    QString title;
    QString subtitle;
    QString cover;        // image address
    bool isPlaylist = false;
    qint64 trackCount = 0;
    qint64 views = 0;
    QString date;         // the service's date text, not parsed
    QString dateJalali;   // the Jalali date to show
    QString deeplink;
    QString shareUrl;

    LIRAFON_RECORD(PostCard)
    static void fields(auto& field)
    {
        // Key and member differ in spelling: "post_id" fills postId. The key is only a string, so
        // a misspelt one still compiles.
        field("post_id", &PostCard::postId);
        field("title", &PostCard::title);
        field("subtitle", &PostCard::subtitle);
        field("cover", &PostCard::cover);
        field("is_playlist", &PostCard::isPlaylist);
        field("track_count", &PostCard::trackCount);
        field("views", &PostCard::views);
        field("date", &PostCard::date);
        field("date_jalali", &PostCard::dateJalali);
        field("deeplink", &PostCard::deeplink);
        field("share_url", &PostCard::shareUrl);
    }
};

} // namespace lirafon
