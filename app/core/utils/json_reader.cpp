/*
 * Turns a JSON value into a C++ value in two steps: present() sends missing and null to an empty
 * default, then checked() compares the type stored at construction and throws on a mismatch. Typed
 * lists go through readList, text and flag maps through typedMap; both throw at the first bad
 * entry, so no partial result comes back. Nested reads rethrow through within(), which builds the
 * key path from the inside out.
 */
#include "json_reader.h"

#include "json_text.h"

#include <QList>

#include <cmath>
#include <limits>

namespace lirafon {

JsonTypeError::JsonTypeError(const QString& keyPath, const QString& expected)
    : std::runtime_error(QStringLiteral("JSON value at \"%1\" is not %2").arg(keyPath, expected).toStdString())
    , m_keyPath(keyPath)
    , m_expected(expected)
{
}

JsonTypeError JsonTypeError::within(const QString& parentKey) const
{
    // An index joins its parent directly, a key with a dot: "[0].title" under "items" gives
    // "items[0].title".
    const QString separator = m_keyPath.startsWith(QLatin1Char('[')) ? QString() : QStringLiteral(".");
    return JsonTypeError(parentKey + separator + m_keyPath, m_expected);
}

QString JsonField::expectedName(QJsonValue::Type type)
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

void JsonField::throwNot(QJsonValue::Type expected) const
{
    throw JsonTypeError(path(), expectedName(expected));
}

QString JsonField::path() const
{
    return QString::fromLatin1(m_key);
}

QString JsonField::elementPath(qsizetype index) const
{
    return QStringLiteral("%1[%2]").arg(path()).arg(index);
}

QString JsonField::text() const
{
    // present() has to come first: checked() alone would throw for a missing or null value.
    return present() && checked(QJsonValue::String) ? m_value->toString() : QString();
}

bool JsonField::flag() const
{
    return present() && checked(QJsonValue::Bool) && m_value->toBool();
}

qint64 JsonField::integer() const
{
    if (!present() || !checked(QJsonValue::Double))
        return 0;
    // An integer that the value holds exactly is kept as it is; anything else is a double to
    // truncate.
    constexpr qint64 notExact = std::numeric_limits<qint64>::min();
    // The default marks a value that is no exact integer. A real -2^63 equals the marker too, but
    // the double path below holds it exactly and lets it through.
    const qint64 exact = m_value->toInteger(notExact);
    if (exact != notExact)
        return exact;
    const double number = m_value->toDouble();
    constexpr double limit = 9223372036854775808.0; // 2^63
    // The range test is negated so that NaN, which fails both comparisons, throws as well. The
    // upper bound is exclusive: 2^63 is one more than the largest qint64, and casting it would be
    // undefined.
    if (!(number >= -limit && number < limit))
        throw JsonTypeError(path(), QStringLiteral("a 64-bit integer"));
    return static_cast<qint64>(std::trunc(number));
}

double JsonField::number() const
{
    return present() && checked(QJsonValue::Double) ? m_value->toDouble() : 0.0;
}

QStringList JsonField::texts() const
{
    return readList<QString>(QJsonValue::String, [](const QJsonValueConstRef& value) { return value.toString(); });
}

QStringList JsonField::anyTexts() const
{
    QStringList result;
    if (!present() || !checked(QJsonValue::Array))
        return result;
    // Null items are not skipped, so positions match the source list: [7, null, "a"] gives "7",
    // "", "a".
    for (const QJsonValue& item : m_value->toArray())
        result.append(jsonText(item).value_or(QString()));
    return result;
}

QList<QJsonObject> JsonField::objects() const
{
    return readList<QJsonObject>(QJsonValue::Object, [](const QJsonValueConstRef& value) { return value.toObject(); });
}

namespace {

template<class V>
QMap<QString, V> typedMap(const QJsonObject& object, const QString& key, QJsonValue::Type type)
{
    QMap<QString, V> result;
    for (auto it = object.begin(); it != object.end(); ++it) {
        // Unlike a null field, a null entry is a mismatch: {"a": null} read as texts under "names"
        // throws at "names.a".
        if (it.value().type() != type)
            throw JsonTypeError(key + QLatin1Char('.') + it.key(), JsonField::expectedName(type));
        result.insert(it.key(), it.value().toVariant().value<V>());
    }
    return result;
}

} // namespace

QMap<QString, QString> JsonField::textMap() const
{
    if (!present() || !checked(QJsonValue::Object))
        return {};
    return typedMap<QString>(m_value->toObject(), path(), QJsonValue::String);
}

QMap<QString, bool> JsonField::flagMap() const
{
    if (!present() || !checked(QJsonValue::Object))
        return {};
    return typedMap<bool>(m_value->toObject(), path(), QJsonValue::Bool);
}

QVariantMap JsonField::valueMap() const
{
    return present() && checked(QJsonValue::Object) ? m_value->toObject().toVariantMap() : QVariantMap();
}

} // namespace lirafon
