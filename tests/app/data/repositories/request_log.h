// What the fake service saw of the client's requests: method, path as sent and query items as a
// form decoder reads them.
#pragma once

#include "fake_service_process.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <algorithm>
#include <utility>

namespace lirafon::test {

using QueryItems = QList<std::pair<QString, QString>>;

struct SeenRequest {
    QString method;
    QString path;
    QueryItems query;
    QJsonObject body;
};

inline QList<SeenRequest> seenRequests(FakeServiceProcess& service)
{
    QList<SeenRequest> seen;
    for (const QJsonValue& value : service.requests()) {
        const QJsonObject request = value.toObject();
        SeenRequest entry{request.value(QStringLiteral("method")).toString(), request.value(QStringLiteral("path")).toString(), {}, {}};
        for (const QJsonValue& item : request.value(QStringLiteral("params")).toArray())
            entry.query.append({item.toArray().at(0).toString(), item.toArray().at(1).toString()});
        entry.body = QJsonDocument::fromJson(request.value(QStringLiteral("body")).toString().toUtf8()).object();
        seen.append(entry);
    }
    return seen;
}

// The value of a query item, "" when the request has none of that name.
inline QString valueOf(const QueryItems& items, const QString& key)
{
    for (const auto& [name, value] : items) {
        if (name == key)
            return value;
    }
    return {};
}

inline bool has(const QueryItems& items, const QString& key)
{
    return std::any_of(items.begin(), items.end(), [&key](const auto& item) { return item.first == key; });
}

} // namespace lirafon::test

Q_DECLARE_METATYPE(lirafon::test::QueryItems)
