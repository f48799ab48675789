// The quality ladder as the quality views show it: keys, labels and the badge's short labels.
#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QStringList>

namespace lirafon {

class PlaybackQualities : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // Every quality's key, lowest first.
    Q_INVOKABLE static QStringList all();
    // The keys of the qualities among `available`, lowest first; keys of no quality are left out.
    Q_INVOKABLE static QStringList offered(const QStringList& available);
    // The quality's label; "" for a key of no quality.
    Q_INVOKABLE static QString label(const QString& key);
    // The last word of the label: "320" for "MP3 320".
    Q_INVOKABLE static QString shortLabel(const QString& key);
};

} // namespace lirafon
