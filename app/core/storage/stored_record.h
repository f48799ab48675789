// A record kept in the preference store as the JSON text of its toJson().
#pragma once

#include "preference_store.h"

#include "core/utils/json_reader.h"

#include <QJsonDocument>
#include <QString>

#include <optional>

namespace lirafon {

// The record stored under `key`, or none when the key is absent or empty or its text does not read
// as the record (not JSON, not an object, a value of the wrong type).
template<class R>
std::optional<R> readStoredRecord(const PreferenceStore& preferences, const char* key)
{
    const std::optional<QString> text = preferences.getString(QString::fromLatin1(key));
    if (!text || text->isEmpty())
        return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(text->toUtf8());
    if (!document.isObject())
        return std::nullopt;
    try {
        return R::fromJson(document.object());
    } catch (const JsonTypeError&) {
        return std::nullopt;
    }
}

// Throws PreferenceWriteError when the store cannot be written; the value is kept in memory then.
template<class R>
void writeStoredRecord(PreferenceStore& preferences, const char* key, const R& record)
{
    preferences.setString(QString::fromLatin1(key),
                          QString::fromUtf8(QJsonDocument(record.toJson()).toJson(QJsonDocument::Compact)));
}

} // namespace lirafon
