// A JSON object whose keys keep the order they were added in, for request bodies whose key order
// the service expects (QJsonObject sorts its keys).
#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <utility>

namespace lirafon {

class OrderedJsonObject {
public:
    OrderedJsonObject() = default;
    OrderedJsonObject(std::initializer_list<std::pair<QString, QJsonValue>> fields);

    OrderedJsonObject& insert(QString key, QJsonValue value);
    // An object inside, its keys in their own order.
    OrderedJsonObject& insert(QString key, const OrderedJsonObject& object);
    // The compact JSON text, keys in order.
    QByteArray toJson() const;

private:
    QList<std::pair<QString, QByteArray>> m_fields; // each value as JSON text
};

} // namespace lirafon
