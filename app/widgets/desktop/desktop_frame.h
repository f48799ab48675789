// Operations of the desktop frame that reach the platform.
#pragma once

#include <QObject>
#include <QQmlEngine>

namespace lirafon {

class DesktopFrame : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // The sidebar's "send the app": the product name and the site address, to the system's share
    // facility.
    Q_INVOKABLE static void shareApp();
    static QString shareAppText();
};

} // namespace lirafon
