// The full page of a post: its tracks, music videos, archives, terms and related posts.
#pragma once

#include "post_card.h"
#include "post_media.h"
#include "term.h"
#include "track.h"

#include "core/utils/record_fields.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

namespace lirafon {

// One page held as a single value. The text, number and flag members are QML properties, but the
// lists and the taxonomy map are not, and genres() and artists() are not invokable, so C++ code
// has to hand those parts to QML itself.
struct PostDetail {
    Q_GADGET
    QML_VALUE_TYPE(postDetail)
    Q_PROPERTY(qint64 postId MEMBER postId)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString content MEMBER content)
    Q_PROPERTY(QString excerpt MEMBER excerpt)
    Q_PROPERTY(QString cover MEMBER cover)
    Q_PROPERTY(QString date MEMBER date)
    Q_PROPERTY(QString dateJalali MEMBER dateJalali)
    Q_PROPERTY(qint64 views MEMBER views)
    Q_PROPERTY(qint64 favCount MEMBER favCount)
    Q_PROPERTY(bool isFav MEMBER isFav)
    Q_PROPERTY(bool isPlaylist MEMBER isPlaylist)
    Q_PROPERTY(qint64 commentCount MEMBER commentCount)
    Q_PROPERTY(QString lyric MEMBER lyric)
    Q_PROPERTY(QString deeplink MEMBER deeplink)
    Q_PROPERTY(QString shareUrl MEMBER shareUrl)
    Q_PROPERTY(bool isAlbum READ isAlbum)

public:
    qint64 postId = 0;
    QString title;
    QString content;   // HTML
    QString excerpt;
    QString cover;     // image address
    QString date;
    QString dateJalali;
    qint64 views = 0;
    qint64 favCount = 0;
    bool isFav = false;
    // The service's own flag, independent of isAlbum(), which counts tracks: a playlist of five
    // tracks has both true.
    bool isPlaylist = false;
    qint64 commentCount = 0;
    QString lyric;
    QList<Track> tracks;
    QList<VideoSource> video;
    QList<BundleDownload> bundles;
    // Looked up by exact key, so a taxonomy name in other letter case is a different entry.
    QMap<QString, QList<Term>> taxonomies;   // taxonomy name to the post's terms of it
    QList<PostCard> related;
    QString deeplink;
    QString shareUrl;

    LIRAFON_RECORD(PostDetail)
    static void fields(auto& field)
    {
        field("post_id", &PostDetail::postId);
        field("title", &PostDetail::title);
        field("content", &PostDetail::content);
        field("excerpt", &PostDetail::excerpt);
        field("cover", &PostDetail::cover);
        field("date", &PostDetail::date);
        field("date_jalali", &PostDetail::dateJalali);
        field("views", &PostDetail::views);
        field("fav_count", &PostDetail::favCount);
        field("is_fav", &PostDetail::isFav);
        field("is_playlist", &PostDetail::isPlaylist);
        field("comment_count", &PostDetail::commentCount);
        field("lyric", &PostDetail::lyric);
        // isAlbum() depends on this entry: one track read gives false, two give true, and a reply
        // that leaves the list empty gives false.
        field("tracks", &PostDetail::tracks);
        field("video", &PostDetail::video);
        field("bundles", &PostDetail::bundles);
        field("taxonomies", &PostDetail::taxonomies);
        field("related", &PostDetail::related);
        field("deeplink", &PostDetail::deeplink);
        field("share_url", &PostDetail::shareUrl);
    }

    // The post's terms of the taxonomy "genre", and of "singer".
    QList<Term> genres() const { return taxonomies.value(QString::fromLatin1(taxonomies::kGenre)); }
    // QMap::value returns an empty list for a taxonomy the post lacks and inserts nothing, which
    // lets this be const. The name before :: is looked up among namespaces and types only, so
    // taxonomies::kSinger reaches the namespace in term.h although a member here is also called
    // taxonomies.
    QList<Term> artists() const { return taxonomies.value(QString::fromLatin1(taxonomies::kSinger)); }
    // Two tracks or more.
    bool isAlbum() const { return tracks.size() > 1; }
};

} // namespace lirafon
