// Building locations from QML: Router.push(Locations.build(["my-playlist", id])) encodes each
// segment, so that an id can never add a level to the path or start a query.
#pragma once

#include "location.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariantMap>

namespace lirafon {

class Locations : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    Q_INVOKABLE static QString build(const QStringList& segments, const QVariantMap& query = {})
    {
        QueryItems items;
        for (auto it = query.cbegin(); it != query.cend(); ++it)
            items.append({it.key(), it.value().toString()});
        return buildLocation(segments, items);
    }
};

} // namespace lirafon
