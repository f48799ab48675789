#include "json_reader.h"

#include <QVariant>

#include <cmath>

namespace lirafon {

JsonTypeError::JsonTypeError(const QString& keyPath, const QString& expected)
    : std::runtime_error(QStringLiteral("JSON value at \"%1\" is not %2").arg(keyPath, expected).toStdString())
    , m_keyPath(keyPath)
    , m_expected(expected)
{
}

JsonTypeError JsonTypeError::within(const QString& parentKey) const
{
    const QString separator = m_keyPath.startsWith(QLatin1Char('[')) ? QString() : QStringLiteral(".");
    return JsonTypeError(parentKey + separator + m_keyPath, m_expected);
}

namespace {

bool isAbsent(const QJsonValue& value)
{
    return value.isUndefined() || value.isNull();
}

} // namespace

bool JsonReader::has(const char* key) const
{
    return !isAbsent(value(key));
}

std::optional<QJsonValue> JsonReader::present(const char* key, QJsonValue::Type expected) const
{
    const QJsonValue found = value(key);
    if (isAbsent(found))
        return std::nullopt;
    if (found.type() != expected)
        throw JsonTypeError(QString::fromLatin1(key), expectedName(expected));
    return found;
}

QString JsonReader::elementPath(const char* key, qsizetype index)
{
    return QStringLiteral("%1[%2]").arg(QString::fromLatin1(key)).arg(index);
}

QString JsonReader::expectedName(QJsonValue::Type type)
{
    switch (type) {
    case QJsonValue::String:
        return QStringLiteral("text");
    case QJsonValue::Bool:
        return QStringLiteral("true or false");
    case QJsonValue::Double:
        return QStringLiteral("a number");
    case QJsonValue::Array:
        return QStringLiteral("a list");
    case QJsonValue::Object:
        return QStringLiteral("an object");
    default:
        return QStringLiteral("a value");
    }
}

QString JsonReader::text(const char* key) const
{
    const auto value = present(key, QJsonValue::String);
    return value ? value->toString() : QString();
}

bool JsonReader::flag(const char* key) const
{
    const auto value = present(key, QJsonValue::Bool);
    return value && value->toBool();
}

qint64 JsonReader::integer(const char* key) const
{
    const auto value = present(key, QJsonValue::Double);
    if (!value)
        return 0;
    // Integers that fit are kept exactly; anything else is a double to truncate.
    const QVariant exact = value->toVariant();
    if (exact.typeId() == QMetaType::LongLong)
        return exact.toLongLong();
    const double number = value->toDouble();
    constexpr double limit = 9223372036854775808.0; // 2^63
    if (!(number >= -limit && number < limit))
        throw JsonTypeError(QString::fromLatin1(key), QStringLiteral("a 64-bit integer"));
    return static_cast<qint64>(std::trunc(number));
}

double JsonReader::number(const char* key) const
{
    const auto value = present(key, QJsonValue::Double);
    return value ? value->toDouble() : 0.0;
}

QStringList JsonReader::texts(const char* key) const
{
    return readList<QString>(key, QJsonValue::String, [](const QJsonValue& value, const QString&) {
        return value.toString();
    });
}

template<class V>
QMap<QString, V> JsonReader::typedMap(const char* key, QJsonValue::Type type) const
{
    QMap<QString, V> result;
    const auto value = present(key, QJsonValue::Object);
    if (!value)
        return result;
    const QJsonObject object = value->toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.value().type() != type)
            throw JsonTypeError(QString::fromLatin1(key) + QLatin1Char('.') + it.key(), expectedName(type));
        result.insert(it.key(), it.value().toVariant().value<V>());
    }
    return result;
}

QMap<QString, QString> JsonReader::textMap(const char* key) const
{
    return typedMap<QString>(key, QJsonValue::String);
}

QMap<QString, bool> JsonReader::flagMap(const char* key) const
{
    return typedMap<bool>(key, QJsonValue::Bool);
}

QList<QJsonObject> JsonReader::objects(const char* key) const
{
    return readList<QJsonObject>(key, QJsonValue::Object, [](const QJsonValue& value, const QString&) {
        return value.toObject();
    });
}

QVariantMap JsonReader::valueMap(const char* key) const
{
    const auto found = present(key, QJsonValue::Object);
    return found ? found->toObject().toVariantMap() : QVariantMap();
}

} // namespace lirafon
