// A reel: a short vertical video of an artist, with its likes and comments.
#pragma once

#include "artist_ref.h"

#include "core/utils/record_fields.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

namespace lirafon {

struct Release {
    Q_GADGET
    QML_VALUE_TYPE(release)
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString caption MEMBER caption)
    Q_PROPERTY(QString videoUrl MEMBER videoUrl)
    Q_PROPERTY(QString poster MEMBER poster)
    Q_PROPERTY(qint64 duration MEMBER duration)
    Q_PROPERTY(QList<lirafon::ArtistRef> artists MEMBER artists)
    // The post's id, or null for a reel of no post.
    Q_PROPERTY(QVariant postId READ postIdForQml)
    Q_PROPERTY(bool isFeatured MEMBER isFeatured)
    Q_PROPERTY(qint64 views MEMBER views)
    Q_PROPERTY(qint64 likes MEMBER likes)
    Q_PROPERTY(bool isLiked MEMBER isLiked)
    Q_PROPERTY(qint64 commentCount MEMBER commentCount)
    Q_PROPERTY(QString deeplink MEMBER deeplink)
    Q_PROPERTY(QString shareUrl MEMBER shareUrl)

public:
    qint64 id = 0;
    QString title;
    QString caption;
    QString videoUrl;
    QString poster;                  // image address
    qint64 duration = 0;             // as the service sends it
    QList<ArtistRef> artists;
    std::optional<qint64> postId;    // the post the reel belongs to, when it belongs to one
    bool isFeatured = false;
    qint64 views = 0;
    qint64 likes = 0;
    bool isLiked = false;
    qint64 commentCount = 0;
    QString deeplink;
    QString shareUrl;

    LIRAFON_RECORD(Release)
    static void fields(auto& field)
    {
        field("id", &Release::id);
        field("title", &Release::title);
        field("caption", &Release::caption);
        field("video_url", &Release::videoUrl);
        field("poster", &Release::poster);
        field("duration", &Release::duration);
        field("artists", &Release::artists);
        field("post_id", &Release::postId);
        field("is_featured", &Release::isFeatured);
        field("views", &Release::views);
        field("likes", &Release::likes);
        field("is_liked", &Release::isLiked);
        field("comment_count", &Release::commentCount);
        field("deeplink", &Release::deeplink);
        field("share_url", &Release::shareUrl);
    }

private:
    QVariant postIdForQml() const { return postId ? QVariant(*postId) : QVariant(); }
};

} // namespace lirafon
