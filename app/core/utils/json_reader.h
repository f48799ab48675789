#pragma once

#include "parts_on_pool.h"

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

// One value of a JSON object, read strictly as the type its reader expects: a missing value or
// null gives "", false, 0, an empty list or map, none for an optional record; a number read as an
// integer is truncated toward zero; any other JSON type than the expected one throws
// JsonTypeError under the value's key.
class JsonField {
public:
    // A value as it stands in its object or list, which must outlive the field; none for a
    // missing one.
    JsonField(std::optional<QJsonValueConstRef> value, const char* key)
        : m_value(std::move(value))
        , m_type(m_value ? m_value->type() : QJsonValue::Undefined)
        , m_key(key)
    {
    }

    // Whether the value is neither missing nor null.
    bool present() const { return m_type != QJsonValue::Null && m_type != QJsonValue::Undefined; }

    QString text() const;
    bool flag() const;
    qint64 integer() const;
    double number() const;
    QStringList texts() const;
    // A list of any values, each in its text form (json_text.h): 7 reads as "7", null as "".
    QStringList anyTexts() const;
    QMap<QString, QString> textMap() const;
    QMap<QString, bool> flagMap() const;
    QVariantMap valueMap() const;
    QList<QJsonObject> objects() const;

    // A missing nested record reads as an empty object would.
    template<class R>
    R record() const
    {
        return present() && checked(QJsonValue::Object) ? readRecord<R>(m_value->toObject(), QString::fromLatin1(m_key))
                                                        : readRecord<R>(QJsonObject(), QString::fromLatin1(m_key));
    }
    template<class R>
    std::optional<R> optionalRecord() const
    {
        if (!present() || !checked(QJsonValue::Object))
            return std::nullopt;
        return readRecord<R>(m_value->toObject(), QString::fromLatin1(m_key));
    }
    // A long list is read in parts on several threads (see readInParts).
    template<class R>
    QList<R> records() const
    {
        return readList<R>(QJsonValue::Object,
                           [](const QJsonValueConstRef& value) { return readRecord<R>(value.toObject(), QString()); },
                           Split::whenLong);
    }
    // The records of a part of the list under `key`, parsed on its own, whose first element
    // stands at `offset` in the whole list: read onto `into` as records() reads them, failing with
    // the same error at its first faulty element.
    template<class R>
    static void readPartOf(const char* key, const QJsonArray& part, qsizetype offset, QList<R>& into)
    {
        JsonField(std::nullopt, key).readRange(part, 0, part.size(), offset, QJsonValue::Object,
                                               [](const QJsonValueConstRef& value) { return readRecord<R>(value.toObject(), QString()); },
                                               into);
    }
    // A map of text to lists of records; every value must be a list (null included).
    template<class R>
    QMap<QString, QList<R>> recordListMap() const
    {
        QMap<QString, QList<R>> result;
        if (!present() || !checked(QJsonValue::Object))
            return result;
        const QJsonObject object = m_value->toObject();
        for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
            const QString path = QString::fromLatin1(m_key) + QLatin1Char('.') + it.key();
            if (!it.value().isArray())
                throw JsonTypeError(path, expectedName(QJsonValue::Array));
            try {
                result.insert(it.key(), JsonField(it.value(), "").records<R>());
            } catch (const JsonTypeError& error) {
                throw error.within(path);
            }
        }
        return result;
    }

    static QString expectedName(QJsonValue::Type type);

private:
    // True for a value of the expected type; throws for another.
    bool checked(QJsonValue::Type expected) const
    {
        if (m_type != expected)
            throwNot(expected);
        return true;
    }
    [[noreturn]] void throwNot(QJsonValue::Type expected) const;
    // The key path of this value, for an error: its key, or "[i]" for a list element.
    QString path() const;

    enum class Split { never, whenLong };

    // A list whose elements must all have `elementType`; `convert` reads one of them. The paths
    // of the elements are made only for an error. Read in parts, the list fails as read in one
    // go would: with the error of its first faulty element.
    template<class V, class Convert>
    QList<V> readList(QJsonValue::Type elementType, Convert convert, Split split = Split::never) const
    {
        QList<V> result;
        if (!present() || !checked(QJsonValue::Array))
            return result;
        const QJsonArray array = m_value->toArray();
        const int parts = split == Split::whenLong ? partsFor(array.size()) : 1;
        if (parts == 1) {
            readRange(array, 0, array.size(), 0, elementType, convert, result);
            return result;
        }
        PartResults<QList<V>> read(parts);
        runInParts(array.size(), parts, [&](int part, qsizetype begin, qsizetype end) {
            read.run(part, [&](QList<V>& into) { readRange(array, begin, end, 0, elementType, convert, into); });
        });
        return read.joined();
    }
    // Reads the elements from `begin` up to `end` onto `into`, stopping at the first faulty one;
    // the array holds the list's elements from the one at `offset` on.
    template<class V, class Convert>
    void readRange(const QJsonArray& array, qsizetype begin, qsizetype end, qsizetype offset,
                   QJsonValue::Type elementType, const Convert& convert, QList<V>& into) const
    {
        into.reserve(into.size() + (end - begin));
        const QJsonArray::const_iterator first = array.constBegin();
        for (qsizetype index = begin; index < end; ++index) {
            const QJsonValueConstRef value = first[index];
            if (value.type() != elementType)
                throw JsonTypeError(elementPath(offset + index), expectedName(elementType));
            try {
                into.append(convert(value));
            } catch (const JsonTypeError& error) {
                throw error.within(elementPath(offset + index));
            }
        }
    }
    QString elementPath(qsizetype index) const;

    template<class R>
    static R readRecord(const QJsonObject& object, const QString& path)
    {
        try {
            return R::fromJson(object);
        } catch (const JsonTypeError& error) {
            throw path.isEmpty() ? error : error.within(path);
        }
    }

    std::optional<QJsonValueConstRef> m_value;
    // The value's type, read once: every typed read checks it.
    QJsonValue::Type m_type;
    const char* m_key;
};

// Reads the values of one JSON object strictly (see JsonField), for the field tables of records
// (record_fields.h) and for single values of a reply. A nested record type R provides
// `static R fromJson(const QJsonObject&)`.
class JsonReader {
public:
    explicit JsonReader(const QJsonObject& object)
        : m_object(object)
    {
    }

    JsonField field(const char* key) const
    {
        const auto found = m_object.constFind(QLatin1String(key));
        return found == m_object.constEnd() ? JsonField(std::nullopt, key) : JsonField(found.value(), key);
    }
    // Whether `key` holds a value: it is neither missing nor null.
    bool has(const char* key) const { return field(key).present(); }
    // The value under `key` as it stands (undefined when missing), for a field that takes more
    // than one JSON type.
    QJsonValue value(const char* key) const { return m_object.value(QLatin1String(key)); }

    QString text(const char* key) const { return field(key).text(); }
    bool flag(const char* key) const { return field(key).flag(); }
    qint64 integer(const char* key) const { return field(key).integer(); }
    double number(const char* key) const { return field(key).number(); }
    QStringList texts(const char* key) const { return field(key).texts(); }
    QStringList anyTexts(const char* key) const { return field(key).anyTexts(); }
    QMap<QString, QString> textMap(const char* key) const { return field(key).textMap(); }
    QMap<QString, bool> flagMap(const char* key) const { return field(key).flagMap(); }
    // A map of text to any JSON value.
    QVariantMap valueMap(const char* key) const { return field(key).valueMap(); }
    // A list of objects kept as sent, for records that read them later by their kind.
    QList<QJsonObject> objects(const char* key) const { return field(key).objects(); }

    template<class R>
    R record(const char* key) const
    {
        return field(key).record<R>();
    }
    template<class R>
    std::optional<R> optionalRecord(const char* key) const
    {
        return field(key).optionalRecord<R>();
    }
    template<class R>
    QList<R> records(const char* key) const
    {
        return field(key).records<R>();
    }
    template<class R>
    QMap<QString, QList<R>> recordListMap(const char* key) const
    {
        return field(key).recordListMap<R>();
    }

private:
    QJsonObject m_object;
};

} // namespace lirafon
