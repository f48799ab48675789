// What CvImage may load: an address of the service only over http or https without a user name,
// never a local path, a network share or any other scheme.
#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QUrl>

namespace lirafon {

class ImageSources : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // The source as a media address (see isMediaAddress), or an empty URL for anything else.
    Q_INVOKABLE static QUrl networkUrl(const QString& source);
    // Whether networkUrl gives an address for the source.
    Q_INVOKABLE static bool isNetwork(const QString& source);
};

} // namespace lirafon
