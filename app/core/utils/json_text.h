// Any JSON value in text form, for reply fields that the service may send as a string, a number or
// anything else ("dev_code": 123456 reads as "123456").
#pragma once

#include <QJsonValue>
#include <QString>

#include <optional>

namespace lirafon {

// None for a missing value or null; a string as it is; a number in its shortest decimal form
// (integers without a fraction); true or false; an array or object as compact JSON.
std::optional<QString> jsonText(const QJsonValue& value);

// A JSON value as a record's printed form shows it: texts as they are, numbers as by jsonText,
// lists as "[a, b]", objects as "{k: v}" in key order, null as "null".
QString displayText(const QJsonValue& value);

} // namespace lirafon
