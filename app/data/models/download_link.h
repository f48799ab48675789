// One downloadable file of a track.
#pragma once

#include "core/utils/record_fields.h"

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

namespace lirafon {

struct DownloadLink {
    Q_GADGET
    QML_VALUE_TYPE(downloadLink)
    Q_PROPERTY(QString quality MEMBER quality)
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(QString url MEMBER url)

public:
    QString quality;   // a quality key: low, middle, high, max
    QString label;     // what the user is shown
    QString url;

    LIRAFON_RECORD(DownloadLink)
    static void fields(auto& field)
    {
        field("quality", &DownloadLink::quality);
        field("label", &DownloadLink::label);
        field("url", &DownloadLink::url);
    }
};

} // namespace lirafon
