/*
 * Gives a JSON value two text forms that share the rule for scalars. displayText walks lists and
 * objects itself, recursing into each entry, and leaves the rest to jsonText, which writes
 * containers as compact JSON. So ["a", null] displays as [a, null] but has the JSON text
 * ["a",null].
 */
#include "json_text.h"

#include "core/utils/whole_number.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QStringList>

namespace lirafon {

std::optional<QString> jsonText(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        return std::nullopt;
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double: {
        // A whole number is printed from its qint64 to get plain digits; the 'g' form may choose
        // an exponent, as 1e+10 for 10000000000.
        const std::optional<qint64> whole = wholeNumber(value.toDouble());
        return whole ? QString::number(*whole) : QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    }
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    }
    return std::nullopt;
}

QString displayText(const QJsonValue& value)
{
    QStringList parts;
    if (value.isArray()) {
        for (const QJsonValue& element : value.toArray())
            parts.append(displayText(element));
        return QLatin1Char('[') + parts.join(QLatin1String(", ")) + QLatin1Char(']');
    }
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            parts.append(it.key() + QLatin1String(": ") + displayText(it.value()));
        return QLatin1Char('{') + parts.join(QLatin1String(", ")) + QLatin1Char('}');
    }
    // Lists and objects have returned above, so only null and undefined lack a text here.
    return jsonText(value).value_or(QStringLiteral("null"));
}

} // namespace lirafon
