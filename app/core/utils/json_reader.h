#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>
#include <stdexcept>

namespace lirafon {

// A value of the wrong JSON type: the whole record read fails with it. keyPath() leads from the
// outermost record read to the value ("sections[2].items[0].title").
class JsonTypeError : public std::runtime_error {
public:
    JsonTypeError(const QString& keyPath, const QString& expected);
    const QString& keyPath() const { return m_keyPath; }
    const QString& expected() const { return m_expected; }
    // The same error seen from the enclosing record, reached there under `parentKey`.
    JsonTypeError within(const QString& parentKey) const;

private:
    QString m_keyPath;
    QString m_expected;
};

// Reads the values of one JSON object strictly, for the field tables of records (record_fields.h)
// and for single values of a reply: a missing key or null gives "", false, 0, an empty list or map,
// none for an optional record; a number read as an integer is truncated toward zero; any other JSON
// type than the value's throws JsonTypeError. A nested record type R provides
// `static R fromJson(const QJsonObject&)`.
class JsonReader {
public:
    explicit JsonReader(const QJsonObject& object)
        : m_object(object)
    {
    }

    // Whether `key` holds a value: it is neither missing nor null.
    bool has(const char* key) const;
    // The value under `key` as it stands (undefined when missing), for a field that takes more
    // than one JSON type.
    QJsonValue value(const char* key) const { return m_object.value(QLatin1String(key)); }

    QString text(const char* key) const;
    bool flag(const char* key) const;
    qint64 integer(const char* key) const;
    double number(const char* key) const;
    QStringList texts(const char* key) const;
    QMap<QString, QString> textMap(const char* key) const;
    QMap<QString, bool> flagMap(const char* key) const;
    // A map of text to any JSON value.
    QVariantMap valueMap(const char* key) const;

    // A missing nested record reads as an empty object would.
    template<class R>
    R record(const char* key) const
    {
        const auto value = present(key, QJsonValue::Object);
        return readRecord<R>(value ? value->toObject() : QJsonObject(), QString::fromLatin1(key));
    }
    template<class R>
    std::optional<R> optionalRecord(const char* key) const
    {
        const auto value = present(key, QJsonValue::Object);
        if (!value)
            return std::nullopt;
        return readRecord<R>(value->toObject(), QString::fromLatin1(key));
    }
    template<class R>
    QList<R> records(const char* key) const
    {
        return readList<R>(key, QJsonValue::Object, [](const QJsonValue& value, const QString& path) {
            return readRecord<R>(value.toObject(), path);
        });
    }
    // A list of objects kept as sent, for records that read them later by their kind.
    QList<QJsonObject> objects(const char* key) const;
    // A map of text to lists of records; every value must be a list (null included).
    template<class R>
    QMap<QString, QList<R>> recordListMap(const char* key) const
    {
        QMap<QString, QList<R>> result;
        const auto value = present(key, QJsonValue::Object);
        if (!value)
            return result;
        const QJsonObject object = value->toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            const QString path = QString::fromLatin1(key) + QLatin1Char('.') + it.key();
            if (!it.value().isArray())
                throw JsonTypeError(path, expectedName(QJsonValue::Array));
            const JsonReader entry(QJsonObject{{QStringLiteral("list"), it.value()}});
            try {
                result.insert(it.key(), entry.records<R>("list"));
            } catch (const JsonTypeError& error) {
                // The entry's path, "list[2].name", read under the map's key.
                throw JsonTypeError(path + error.keyPath().mid(4), error.expected());
            }
        }
        return result;
    }

private:
    // The value under `key`, or none when it is missing or null.
    std::optional<QJsonValue> present(const char* key, QJsonValue::Type expected) const;
    template<class V>
    QMap<QString, V> typedMap(const char* key, QJsonValue::Type type) const;
    static QString elementPath(const char* key, qsizetype index);
    static QString expectedName(QJsonValue::Type type);

    // A list whose elements must all have `elementType`; `convert` reads one of them.
    template<class V, class Convert>
    QList<V> readList(const char* key, QJsonValue::Type elementType, Convert convert) const
    {
        QList<V> result;
        const auto value = present(key, QJsonValue::Array);
        if (!value)
            return result;
        const QJsonArray array = value->toArray();
        result.reserve(array.size());
        for (qsizetype i = 0; i < array.size(); ++i) {
            const QString path = elementPath(key, i);
            if (array.at(i).type() != elementType)
                throw JsonTypeError(path, expectedName(elementType));
            result.append(convert(array.at(i), path));
        }
        return result;
    }

    template<class R>
    static R readRecord(const QJsonObject& object, const QString& path)
    {
        try {
            return R::fromJson(object);
        } catch (const JsonTypeError& error) {
            throw error.within(path);
        }
    }

    QJsonObject m_object;
};

} // namespace lirafon
