/*
 * Gives field tables their reading of any JSON value as text and their printed names.
 */
#include "record_fields.h"

#include "core/utils/json_text.h"

namespace lirafon {

QString AnyValueAsText::read(const JsonReader& json, const char* key)
{
    return jsonText(json.value(key)).value_or(QString());
}

QString printedFieldName(const char* key)
{
    QString name;
    bool wordStart = false;
    for (const char* c = key; *c; ++c) {
        if (*c == '_') {
            // Leading underscores capitalise nothing and repeated ones count once: "_dev__code"
            // gives "devCode".
            wordStart = !name.isEmpty();
            continue;
        }
        const QChar letter = QLatin1Char(*c);
        name += wordStart ? letter.toUpper() : letter;
        wordStart = false;
    }
    return name;
}

} // namespace lirafon
