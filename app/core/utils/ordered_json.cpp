/*
 * Each value becomes JSON text when it is inserted, so toJson only joins the stored texts in
 * insertion order.
 */
#include "ordered_json.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace lirafon {

namespace {

// A value's JSON text: the one element of an array, written and unwrapped.
QByteArray encode(const QJsonValue& value)
{
    // QJsonDocument takes an array or object, not a lone value: true is written as [true], and
    // dropping the first and last characters leaves true.
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

} // namespace

OrderedJsonObject::OrderedJsonObject(std::initializer_list<std::pair<QString, QJsonValue>> fields)
{
    for (const auto& [key, value] : fields)
        insert(key, value);
}

OrderedJsonObject& OrderedJsonObject::insert(QString key, QJsonValue value)
{
    // The key is not looked up first, so one inserted twice is written twice.
    m_fields.append({std::move(key), encode(value)});
    return *this;
}

OrderedJsonObject& OrderedJsonObject::insert(QString key, const OrderedJsonObject& object)
{
    m_fields.append({std::move(key), object.toJson()});
    return *this;
}

QByteArray OrderedJsonObject::toJson() const
{
    QByteArray text = "{";
    for (const auto& [key, value] : m_fields) {
        if (text.size() > 1)
            text += ',';
        text += encode(key) + ':' + value;
    }
    return text + '}';
}

} // namespace lirafon
