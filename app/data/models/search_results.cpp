/*
 * Converts the "top_result" entry, of which only the "type" text is kept.
 */
#include "search_results.h"

#include "core/utils/json_text.h"

namespace lirafon {

LIRAFON_RECORD_FUNCTIONS(SearchResults)

std::optional<QString> TopResultType::read(const JsonReader& json, const char* key)
{
    const QJsonValue result = json.value(key);
    // A missing, null or non-object value gives no type instead of an error.
    if (!result.isObject())
        return std::nullopt;
    return jsonText(result.toObject().value(QStringLiteral("type")));
}

QJsonValue TopResultType::write(const std::optional<QString>& type)
{
    if (!type)
        return QJsonValue(QJsonValue::Null);
    // Other members of the object once read are not written back.
    return QJsonObject{{QStringLiteral("type"), *type}};
}

} // namespace lirafon
