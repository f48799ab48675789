// What a post offers beside its tracks: its music-video streams and its downloadable archives.
#pragma once

#include "core/utils/record_fields.h"

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

namespace lirafon {

// One music-video stream of a post.
struct VideoSource {
    Q_GADGET
    QML_VALUE_TYPE(videoSource)
    Q_PROPERTY(QString quality MEMBER quality)
    Q_PROPERTY(QString url MEMBER url)

public:
    QString quality;   // shown to the user as it is
    QString url;       // may be empty

    LIRAFON_RECORD(VideoSource)
    static void fields(auto& field)
    {
        field("quality", &VideoSource::quality);
        field("url", &VideoSource::url);
    }
};

// One downloadable archive of a whole post.
struct BundleDownload {
    Q_GADGET
    QML_VALUE_TYPE(bundleDownload)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString url MEMBER url)

public:
    QString title;
    QString url;

    LIRAFON_RECORD(BundleDownload)
    static void fields(auto& field)
    {
        field("title", &BundleDownload::title);
        field("url", &BundleDownload::url);
    }
};

} // namespace lirafon
