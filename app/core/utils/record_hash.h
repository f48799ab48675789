// The hash of a record's field values, combined into a seed in field order: by content, so that
// equal values hash alike. A map is ordered by its keys, so equal maps hash alike too.
#pragma once

#include <QHashFunctions>
#include <QMap>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace lirafon::detail {

// Values of a map of any values are left out of its hash, as QVariant has none; equal maps still
// hash alike.
inline size_t hashOf(size_t seed, const QVariantMap& map)
{
    QtPrivate::QHashCombine combine;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        seed = combine(seed, it.key());
    return seed;
}

// Every template is declared before any is defined, so that each finds the others for nested types.
template<class T>
size_t hashOf(size_t seed, const T& value);
template<class T>
size_t hashOf(size_t seed, const std::optional<T>& value);
template<class V>
size_t hashOf(size_t seed, const QMap<QString, V>& map);

// Texts, flags, numbers, lists and records (through their qHash).
template<class T>
size_t hashOf(size_t seed, const T& value)
{
    return QtPrivate::QHashCombine()(seed, value);
}

template<class T>
size_t hashOf(size_t seed, const std::optional<T>& value)
{
    return value ? hashOf(hashOf(seed, true), *value) : hashOf(seed, false);
}

template<class V>
size_t hashOf(size_t seed, const QMap<QString, V>& map)
{
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        seed = hashOf(hashOf(seed, it.key()), it.value());
    return seed;
}

} // namespace lirafon::detail
