// A record declares each field once, in its field table, and gets from it its reading from JSON,
// its writing to JSON, its printable form, its equality and its hash:
//
//     struct SiteInfo {
//         Q_GADGET
//         Q_PROPERTY(QString name MEMBER name)
//     public:
//         QString name;
//         QString locale = QStringLiteral("fa_IR");
//
//         LIRAFON_RECORD(SiteInfo)
//         static void fields(auto& field)
//         {
//             field("name", &SiteInfo::name);
//             field("locale", &SiteInfo::locale);
//         }
//     };
//
// and, in its source file and namespace, LIRAFON_RECORD_FUNCTIONS(SiteInfo). Each row names the
// JSON key and the member, in declaration order; a member's initialiser is its default. A row may
// end with a codec (below) for a field whose JSON form is not the plain form of its type.
//
// Reading is strict: a missing key or null keeps the default; a value of another JSON type than
// the field's fails the whole read with JsonTypeError. Writing puts out every field, so a record
// written and read back is equal to the original. The printable form is
// "SiteInfo(name: لیرا فون, locale: fa_IR)", each field under its JSON key in camelCase. Equality
// compares every member; the hash combines the record's name with every field.
//
// The plain forms: QString, bool, qint64, an optional qint64, double, QStringList, maps of text to
// text, to flags, to any value (QVariantMap) or to lists of records, nested records alone, optional
// or in a list, and lists of JSON objects kept as sent.
#pragma once

#include "core/utils/json_reader.h"
#include "core/utils/json_writer.h"
#include "core/utils/record_hash.h"
#include "core/utils/record_text.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace lirafon {

// A field's codec reads and writes it when its plain JSON form, the one of its type, does not fit:
// an object with `read(const JsonReader& json, const char* key)`, which turns the value under the
// key, present and not null, into the field (JsonReader's typed reads throw the type errors), and
// `write(value)`, which gives the field's JSON value, or an undefined value to leave the key out.
// Either may be missing, and that direction keeps the plain form.
struct PlainCodec {};

// A text field, QString or std::optional<QString>, that takes any JSON value in its text form
// ("dev_code": 123456 reads as "123456").
struct AnyValueAsText {
    static QString read(const JsonReader& json, const char* key);
};
inline constexpr AnyValueAsText anyValueAsText{};

// A field left out of the JSON form while it is empty.
struct OmittedWhenEmpty {
    static QJsonValue write(const auto& value)
    {
        return value.isEmpty() ? QJsonValue(QJsonValue::Undefined) : toJsonValue(value);
    }
};
inline constexpr OmittedWhenEmpty omittedWhenEmpty{};

// The member name under which a field prints: its JSON key in camelCase ("display_name" prints as
// "displayName").
QString printedFieldName(const char* key);

namespace detail {

// Accepts any table row, to tell whether a type has a field table.
struct AnyRow {
    void operator()(auto&&...) const {}
};

// The plain forms, read only where the key holds a value.
inline void readValue(const JsonField& field, QString& value) { value = field.text(); }
inline void readValue(const JsonField& field, bool& value) { value = field.flag(); }
inline void readValue(const JsonField& field, qint64& value) { value = field.integer(); }
inline void readValue(const JsonField& field, std::optional<qint64>& value) { value = field.integer(); }
inline void readValue(const JsonField& field, double& value) { value = field.number(); }
inline void readValue(const JsonField& field, QStringList& value) { value = field.texts(); }
inline void readValue(const JsonField& field, QMap<QString, QString>& value) { value = field.textMap(); }
inline void readValue(const JsonField& field, QMap<QString, bool>& value) { value = field.flagMap(); }
inline void readValue(const JsonField& field, QVariantMap& value) { value = field.valueMap(); }
inline void readValue(const JsonField& field, QList<QJsonObject>& value) { value = field.objects(); }

template<class R>
    requires requires(const QJsonObject& object) { R::fromJson(object); }
void readValue(const JsonField& field, R& record)
{
    record = field.record<R>();
}
template<class R>
void readValue(const JsonField& field, std::optional<R>& record)
{
    record = field.optionalRecord<R>();
}
template<class R>
void readValue(const JsonField& field, QList<R>& records)
{
    records = field.records<R>();
}
template<class R>
void readValue(const JsonField& field, QMap<QString, QList<R>>& value)
{
    value = field.recordListMap<R>();
}

template<class R>
struct FieldReader {
    const JsonReader& json;
    R& record;

    template<class T, class Codec = PlainCodec>
    void operator()(const char* key, T R::*member, Codec codec = {}) const
    {
        if constexpr (requires { codec.read(json, key); }) {
            if (json.has(key))
                record.*member = codec.read(json, key);
        } else {
            // One look-up per field: the value is found once and read as the field's type.
            const JsonField field = json.field(key);
            if (field.present())
                readValue(field, record.*member);
        }
    }
};

template<class R>
struct FieldWriter {
    const R& record;
    QJsonObject json;

    template<class T, class Codec = PlainCodec>
    void operator()(const char* key, T R::*member, Codec codec = {})
    {
        QJsonValue value;
        if constexpr (requires { codec.write(record.*member); })
            value = codec.write(record.*member);
        else
            value = toJsonValue(record.*member);
        if (!value.isUndefined())
            json.insert(QLatin1String(key), value);
    }
};

template<class R>
struct FieldPrinter {
    const R& record;
    QStringList fields;

    template<class T, class Codec = PlainCodec>
    void operator()(const char* key, T R::*member, Codec = {})
    {
        fields.append(printedFieldName(key) + QLatin1String(": ") + textOf(record.*member));
    }
};

template<class R>
struct FieldHasher {
    const R& record;
    size_t seed;

    template<class T, class Codec = PlainCodec>
    void operator()(const char*, T R::*member, Codec = {})
    {
        seed = hashOf(seed, record.*member);
    }
};

} // namespace detail

// A record with a field table.
template<class R>
concept TabledRecord = requires(detail::AnyRow& row) { R::fields(row); };

// The fields present in `json` read over `record`, which holds the defaults: the record's own
// initialisers unless the caller has a default that only it knows.
template<TabledRecord R>
R recordFromJson(const QJsonObject& json, R record = R())
{
    const JsonReader reader(json);
    detail::FieldReader<R> read{reader, record};
    R::fields(read);
    return record;
}

template<TabledRecord R>
QJsonObject recordToJson(const R& record)
{
    detail::FieldWriter<R> write{record, {}};
    R::fields(write);
    return write.json;
}

template<TabledRecord R>
QString recordToString(const R& record)
{
    detail::FieldPrinter<R> print{record, {}};
    R::fields(print);
    return QLatin1String(R::recordName) + QLatin1Char('(') + print.fields.join(QLatin1String(", ")) + QLatin1Char(')');
}

template<TabledRecord R>
size_t recordHash(const R& record, size_t seed)
{
    detail::FieldHasher<R> hash{record, detail::hashOf(seed, QLatin1String(R::recordName))};
    R::fields(hash);
    return hash.seed;
}

} // namespace lirafon

// The generated members, declared inside the record beside its field table.
#define LIRAFON_RECORD(Type)                                                                                           \
    static constexpr char recordName[] = #Type;                                                                        \
    static Type fromJson(const QJsonObject& json);                                                                     \
    QJsonObject toJson() const;                                                                                        \
    QString toString() const;                                                                                          \
    bool operator==(const Type&) const = default;                                                                     \
    friend size_t qHash(const Type& record, size_t seed);                                                              \
    friend size_t qHash(const Type& record) { return qHash(record, 0); }

// A record without a JSON form: its field table gives only the printable form, equality and hash.
#define LIRAFON_VALUE_RECORD(Type)                                                                                     \
    static constexpr char recordName[] = #Type;                                                                        \
    QString toString() const;                                                                                          \
    bool operator==(const Type&) const = default;                                                                     \
    friend size_t qHash(const Type& record, size_t seed);                                                              \
    friend size_t qHash(const Type& record) { return qHash(record, 0); }

#define LIRAFON_VALUE_RECORD_FUNCTIONS(Type)                                                                           \
    QString Type::toString() const { return ::lirafon::recordToString(*this); }                                     \
    size_t qHash(const Type& record, size_t seed) { return ::lirafon::recordHash(record, seed); }

// Their definitions, in the record's source file, so that only that file compiles the templates.
#define LIRAFON_RECORD_FUNCTIONS(Type)                                                                                 \
    Type Type::fromJson(const QJsonObject& json) { return ::lirafon::recordFromJson<Type>(json); }                     \
    QJsonObject Type::toJson() const { return ::lirafon::recordToJson(*this); }                                       \
    QString Type::toString() const { return ::lirafon::recordToString(*this); }                                     \
    size_t qHash(const Type& record, size_t seed) { return ::lirafon::recordHash(record, seed); }
