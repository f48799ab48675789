// The JSON form of a record's field values, for its toJson: texts, flags and numbers as they are,
// nested records by their own toJson(), lists as arrays, maps as objects, none as null.
#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace lirafon {

inline QJsonValue toJsonValue(const QString& text) { return text; }
inline QJsonValue toJsonValue(bool flag) { return flag; }
inline QJsonValue toJsonValue(qint64 integer) { return integer; }
inline QJsonValue toJsonValue(double number) { return number; }
inline QJsonValue toJsonValue(const QStringList& texts) { return QJsonArray::fromStringList(texts); }
inline QJsonValue toJsonValue(const QVariantMap& values) { return QJsonObject::fromVariantMap(values); }
inline QJsonValue toJsonValue(const QJsonObject& object) { return object; }

// Every template is declared before any is defined, so that each finds the others for nested types.
template<class R>
auto toJsonValue(const R& record) -> decltype(QJsonValue(record.toJson()));
template<class T>
QJsonValue toJsonValue(const std::optional<T>& value);
template<class T>
QJsonValue toJsonValue(const QList<T>& list);
template<class V>
QJsonValue toJsonValue(const QMap<QString, V>& map);

// A list of records, or of other values, as a JSON array.
template<class T>
QJsonArray toJsonArray(const QList<T>& list)
{
    QJsonArray array;
    for (const auto& item : list)
        array.append(toJsonValue(item));
    return array;
}

// A map of texts or flags as a JSON object.
template<class V>
QJsonObject toJsonObject(const QMap<QString, V>& map)
{
    QJsonObject object;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        object.insert(it.key(), toJsonValue(it.value()));
    return object;
}

template<class R>
auto toJsonValue(const R& record) -> decltype(QJsonValue(record.toJson()))
{
    return record.toJson();
}

// An optional value, or null when there is none.
template<class T>
QJsonValue toJsonValue(const std::optional<T>& value)
{
    return value ? toJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

template<class T>
QJsonValue toJsonValue(const QList<T>& list)
{
    return toJsonArray(list);
}

template<class V>
QJsonValue toJsonValue(const QMap<QString, V>& map)
{
    return toJsonObject(map);
}

} // namespace lirafon
