// Checks that every record type with a field table must pass, generated from the table itself, so
// that a new record type gets them with one test row (`test::recordChecks<Track>()`):
// - the table names every member once, in declaration order;
// - written with every field changed from its default, encoded, decoded and read back, the record
//   equals the one written, with an equal hash and printable form;
// - two records that differ in any one field are unequal, hash apart and print apart.
// Records without a JSON form (valueRecordChecks) skip the reading back.
#pragma once

#include "core/utils/record_fields.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonDocument>
#include <QtTest>

#include <cstddef>
#include <optional>
#include <type_traits>
#include <utility>

namespace lirafon::test {

namespace detail {

// Converts to any member type, to count the members a record can be initialised with.
struct AnyMember {
    template<class T>
    operator T() const;
};

template<class R, std::size_t... I>
constexpr bool initialisableFrom(std::index_sequence<I...>)
{
    return requires { R{(void(I), AnyMember())...}; };
}

template<class R, std::size_t N = 0>
constexpr std::size_t memberCount()
{
    if constexpr (initialisableFrom<R>(std::make_index_sequence<N + 1>()))
        return memberCount<R, N + 1>();
    else
        return N;
}

// A value that differs from the given one; `tag`, the field's key, keeps apart the values of
// different fields.
inline QString changed(const QString& value, const QString& tag) { return value + QLatin1Char('~') + tag; }
inline bool changed(bool value, const QString&) { return !value; }
inline qint64 changed(qint64 value, const QString& tag) { return value + 1 + tag.size(); }
inline double changed(double value, const QString& tag) { return value + 0.5 + tag.size(); }
inline QVariantMap changed(QVariantMap map, const QString& tag)
{
    map.insert(tag, tag);
    return map;
}
inline QJsonObject changed(QJsonObject object, const QString& tag)
{
    object.insert(tag, tag);
    return object;
}
inline QDateTime changed(const QDateTime& value, const QString& tag)
{
    return (value.isValid() ? value : QDateTime::fromSecsSinceEpoch(0)).addSecs(1 + tag.size());
}
inline QByteArray changed(const QByteArray& value, const QString& tag) { return value + tag.toUtf8() + '~'; }
template<class E>
    requires std::is_enum_v<E>
E changed(E value, const QString&)
{
    return E(int(value) + 1);
}

template<TabledRecord R>
R changed(R record, const QString& tag);
template<class T>
std::optional<T> changed(const std::optional<T>& value, const QString& tag);
template<class T>
QList<T> changed(QList<T> list, const QString& tag);
template<class V>
QMap<QString, V> changed(QMap<QString, V> map, const QString& tag);

// Every field changed.
template<TabledRecord R>
R changed(R record, const QString&)
{
    auto change = [&record](const char* key, auto member, auto&&...) {
        record.*member = changed(record.*member, QString::fromLatin1(key));
    };
    R::fields(change);
    return record;
}

template<class T>
std::optional<T> changed(const std::optional<T>& value, const QString& tag)
{
    return changed(value.value_or(T()), tag);
}

template<class T>
QList<T> changed(QList<T> list, const QString& tag)
{
    list.append(changed(T(), tag));
    return list;
}

template<class V>
QMap<QString, V> changed(QMap<QString, V> map, const QString& tag)
{
    map.insert(tag, changed(V(), tag));
    return map;
}

template<TabledRecord R>
void tableNamesEveryMemberInOrder()
{
    const R record;
    std::ptrdiff_t previousOffset = -1;
    std::size_t rows = 0;
    auto visit = [&](const char* key, auto member, auto&&...) {
        ++rows;
        const std::ptrdiff_t offset =
            reinterpret_cast<const char*>(&(record.*member)) - reinterpret_cast<const char*>(&record);
        const bool inOrder = offset > previousOffset;
        previousOffset = offset;
        QVERIFY2(inOrder, qPrintable(QStringLiteral("\"%1\" is out of declaration order").arg(QLatin1String(key))));
    };
    R::fields(visit);
    QVERIFY2(rows == memberCount<R>(), qPrintable(QStringLiteral("the table has %1 rows for %2 members")
                                                      .arg(rows)
                                                      .arg(memberCount<R>())));
}

template<TabledRecord R>
void readsBackWithEveryFieldChanged()
{
    const R written = changed(R(), QString());
    const QByteArray encoded = QJsonDocument(written.toJson()).toJson(QJsonDocument::Compact);
    const R read = R::fromJson(QJsonDocument::fromJson(encoded).object());
    QVERIFY2(read == written, qPrintable(QStringLiteral("%1\nread back as\n%2").arg(written.toString(), read.toString())));
    QCOMPARE(qHash(read), qHash(written));
    QCOMPARE(read.toString(), written.toString());
}

template<TabledRecord R>
void oneFieldApartIsToldApart()
{
    const R plain;
    auto visit = [&plain](const char* key, auto member, auto&&...) {
        const QString field = QString::fromLatin1(key);
        R other;
        other.*member = changed(other.*member, field);
        QVERIFY2(!(other == plain), qPrintable(field + QLatin1String(" does not count in equality")));
        QVERIFY2(qHash(other) != qHash(plain), qPrintable(field + QLatin1String(" does not change the hash")));
        QVERIFY2(other.toString() != plain.toString(), qPrintable(field + QLatin1String(" is not printed")));
    };
    R::fields(visit);
}

} // namespace detail

// The checks for one record type, for a test row.
struct RecordChecks {
    void (*tableNamesEveryMemberInOrder)() = nullptr;
    void (*readsBackWithEveryFieldChanged)() = nullptr;
    void (*oneFieldApartIsToldApart)() = nullptr;
};

template<TabledRecord R>
RecordChecks recordChecks()
{
    return {&detail::tableNamesEveryMemberInOrder<R>, &detail::readsBackWithEveryFieldChanged<R>,
            &detail::oneFieldApartIsToldApart<R>};
}

// The checks of a record without a JSON form: its table, and equality, hash and print.
template<TabledRecord R>
RecordChecks valueRecordChecks()
{
    return {&detail::tableNamesEveryMemberInOrder<R>, nullptr, &detail::oneFieldApartIsToldApart<R>};
}

} // namespace lirafon::test

Q_DECLARE_METATYPE(lirafon::test::RecordChecks)
