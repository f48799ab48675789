// One section of the listener's library as its hub, chips and pages show it: the key that the
// route's `tab` names, its title and icon, whether its icon takes the primary or the secondary
// accent, and the count label the hub shows under it ("" until its list first arrived).
#pragma once

#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

namespace lirafon {

struct LibrarySection {
    Q_GADGET
    QML_VALUE_TYPE(librarySection)
    Q_PROPERTY(QString key MEMBER key)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString icon MEMBER icon)
    Q_PROPERTY(bool primaryTone MEMBER primaryTone)
    Q_PROPERTY(QString countLabel MEMBER countLabel)

public:
    QString key;
    QString title;
    QString icon;
    bool primaryTone = true;
    QString countLabel;

    bool operator==(const LibrarySection&) const = default;
};

} // namespace lirafon
