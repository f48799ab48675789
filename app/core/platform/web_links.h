// Addresses from the service (update and store links, legal pages) that the client may open or
// fetch: http and https addresses with a host, never a local file, a network share or a script.
#pragma once

#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QUrl>

namespace lirafon {

// Text is read as an address in strict mode; a caller that keeps the address passes it read once.
bool isWebLink(const QString& address);
bool isWebLink(const QUrl& url);

// An address whose content the client fetches or plays (an audio stream, a video, a picture): a
// web link without a user name or password, which in such an address only disguises its host or
// hands a secret to whoever serves it.
bool isMediaAddress(const QString& address);
bool isMediaAddress(const QUrl& url);

class WebLinks : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // Opens a web link in the system's browser; anything else is refused. Resolves to whether the
    // link was opened; never fails.
    static QCoro::Task<bool> open(QString address);
    Q_INVOKABLE QCoro::QmlTask openLink(const QString& address) { return openForQml(address); }

private:
    static QCoro::Task<QVariant> openForQml(QString address);
};

} // namespace lirafon
