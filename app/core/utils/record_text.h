// The printable form of a record's field values, for its toString: texts as they are, numbers in
// decimal, true or false, nested records by their own toString(), lists as "[a, b]", maps as
// "{k: v}" (JSON objects too, in key order), times in ISO form, bytes by their count, none as
// "null".
#pragma once

#include "core/utils/json_text.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QLocale>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace lirafon::detail {

inline QString textOf(const QString& value) { return value; }
inline QString textOf(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }
inline QString textOf(qint64 value) { return QString::number(value); }
inline QString textOf(double value) { return QString::number(value, 'g', QLocale::FloatingPointShortest); }
inline QString textOf(const QVariant& value)
{
    return jsonText(QJsonValue::fromVariant(value)).value_or(QStringLiteral("null"));
}
inline QString textOf(const QJsonObject& object) { return displayText(object); }
inline QString textOf(const QDateTime& time) { return time.toString(Qt::ISODate); }
// Bytes by their count, as a picture's are of no use printed.
inline QString textOf(const QByteArray& bytes) { return QStringLiteral("<%1 bytes>").arg(bytes.size()); }

// Every template is declared before any is defined, so that each finds the others for nested types.
template<class R>
auto textOf(const R& record) -> decltype(record.toString());
template<class T>
QString textOf(const std::optional<T>& value);
template<class T>
QString textOf(const QList<T>& list);
template<class V>
QString textOf(const QMap<QString, V>& map);

template<class R>
auto textOf(const R& record) -> decltype(record.toString())
{
    return record.toString();
}

template<class T>
QString textOf(const std::optional<T>& value)
{
    return value ? textOf(*value) : QStringLiteral("null");
}

template<class T>
QString textOf(const QList<T>& list)
{
    QStringList parts;
    for (const auto& item : list)
        parts.append(textOf(item));
    return QLatin1Char('[') + parts.join(QLatin1String(", ")) + QLatin1Char(']');
}

template<class V>
QString textOf(const QMap<QString, V>& map)
{
    QStringList parts;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        parts.append(it.key() + QLatin1String(": ") + textOf(it.value()));
    return QLatin1Char('{') + parts.join(QLatin1String(", ")) + QLatin1Char('}');
}

} // namespace lirafon::detail
