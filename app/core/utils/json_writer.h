// Small helpers for a record's toJson: nested records, lists and maps in their JSON form.
#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace lirafon {

// A list of records (each with toJson()) as a JSON array.
template<class R>
QJsonArray toJsonArray(const QList<R>& records)
{
    QJsonArray array;
    for (const auto& record : records)
        array.append(record.toJson());
    return array;
}

// A map of texts or flags as a JSON object.
template<class V>
QJsonObject toJsonObject(const QMap<QString, V>& map)
{
    QJsonObject object;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        object.insert(it.key(), QJsonValue(it.value()));
    return object;
}

// An optional record as its JSON object, or null when there is none.
template<class R>
QJsonValue toJsonValue(const std::optional<R>& record)
{
    return record ? QJsonValue(record->toJson()) : QJsonValue(QJsonValue::Null);
}

} // namespace lirafon
