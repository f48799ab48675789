// The printable form and the hash of an immutable record: its name and its fields in declaration
// order, "SiteInfo(name: لیرا فون, locale: fa_IR)"; lists print as "[a, b]", maps as "{k: v}".
#pragma once

#include <QHashFunctions>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>
#include <type_traits>

namespace lirafon {

namespace detail {

inline QString textOf(const QString& value) { return value; }
inline QString textOf(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }
inline QString textOf(qint64 value) { return QString::number(value); }
inline QString textOf(int value) { return QString::number(value); }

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

} // namespace detail

class RecordText {
public:
    explicit RecordText(const char* name)
        : m_text(QString::fromLatin1(name) + QLatin1Char('('))
    {
    }

    template<class T>
    RecordText& field(const char* name, const T& value)
    {
        if (!m_first)
            m_text += QLatin1String(", ");
        m_first = false;
        m_text += QString::fromLatin1(name) + QLatin1String(": ") + detail::textOf(value);
        return *this;
    }

    QString done() const { return m_text + QLatin1Char(')'); }

private:
    QString m_text;
    bool m_first = true;
};

// The hash of a map field by content; a map is ordered by its keys, so equal maps hash alike.
template<class V>
size_t mapHash(const QMap<QString, V>& map, size_t seed = 0)
{
    QtPrivate::QHashCombine combine;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        seed = combine(combine(seed, it.key()), it.value());
    return seed;
}

// Combines the record's type name with each field's hash (maps through mapHash).
template<class... Fields>
size_t recordHash(size_t seed, const char* typeName, const Fields&... fields)
{
    return qHashMulti(seed, QLatin1String(typeName), fields...);
}

} // namespace lirafon
