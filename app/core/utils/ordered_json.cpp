#include "ordered_json.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace lirafon {

namespace {

// A value's JSON text: the one element of an array, written and unwrapped.
QByteArray encode(const QJsonValue& value)
{
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

} // namespace

OrderedJsonObject& OrderedJsonObject::insert(QString key, QJsonValue value)
{
    m_fields.append({std::move(key), std::move(value)});
    return *this;
}

QByteArray OrderedJsonObject::toJson() const
{
    QByteArray text = "{";
    for (const auto& [key, value] : m_fields) {
        if (text.size() > 1)
            text += ',';
        text += encode(key) + ':' + encode(value);
    }
    return text + '}';
}

} // namespace lirafon
