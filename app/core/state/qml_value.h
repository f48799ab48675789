// How holder values cross to QML: records (Q_GADGET types) as themselves, so that QML reads
// `track.title`; lists as JavaScript arrays (a view shows a list of records through HolderModel
// instead, which keeps its delegates across changes); optional values as null when empty; QObject
// services as objects; durations as milliseconds; a value that names what QML sees of it (`qmlValue()`, a page of a paged
// list) as that, and so does a value whose namespace offers `qmlValueOf(value)` (an enumeration
// shown by its key).
#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <chrono>
#include <memory>
#include <optional>
#include <type_traits>

namespace lirafon {

namespace detail {
template<class T>
inline constexpr bool isQList = false;
template<class T>
inline constexpr bool isQList<QList<T>> = true;
template<class T>
inline constexpr bool isTextMap = false;
template<class V>
inline constexpr bool isTextMap<QMap<QString, V>> = true;
template<class T>
inline constexpr bool isOptional = false;
template<class T>
inline constexpr bool isOptional<std::optional<T>> = true;
template<class T>
inline constexpr bool isSharedPointer = false;
template<class T>
inline constexpr bool isSharedPointer<std::shared_ptr<T>> = true;
} // namespace detail

template<class T>
QVariant toQmlValue(const T& value)
{
    if constexpr (std::is_same_v<T, QVariant>) {
        return value;
    } else if constexpr (std::is_same_v<T, QStringList>) {
        return QVariant(value);
    } else if constexpr (std::is_same_v<T, std::chrono::milliseconds>) {
        return QVariant(double(value.count()));
    } else if constexpr (detail::isQList<T>) {
        QVariantList list;
        list.reserve(value.size());
        for (const auto& item : value)
            list.append(toQmlValue(item));
        return list;
    } else if constexpr (detail::isTextMap<T>) {
        QVariantMap map;
        for (auto it = value.cbegin(); it != value.cend(); ++it)
            map.insert(it.key(), toQmlValue(it.value()));
        return map;
    } else if constexpr (detail::isOptional<T>) {
        return value ? toQmlValue(*value) : QVariant();
    } else if constexpr (detail::isSharedPointer<T>) {
        return toQmlValue(value.get());
    } else if constexpr (requires { value.qmlValue(); }) {
        return QVariant::fromValue(value.qmlValue());
    } else if constexpr (requires { qmlValueOf(value); }) {
        return QVariant::fromValue(qmlValueOf(value));
    } else if constexpr (std::is_pointer_v<T> && std::is_base_of_v<QObject, std::remove_cv_t<std::remove_pointer_t<T>>>) {
        return QVariant::fromValue(static_cast<QObject*>(const_cast<std::remove_cv_t<std::remove_pointer_t<T>>*>(value)));
    } else {
        return QVariant::fromValue(value);
    }
}

// Whether `value` reaches QML as something other than null: a list or a map always does, and is
// not converted to tell.
template<class T>
bool isShownInQml(const T& value)
{
    if constexpr (detail::isQList<T> || detail::isTextMap<T>) {
        return true;
    } else {
        const QVariant shown = toQmlValue(value);
        return shown.isValid() && !shown.isNull();
    }
}

} // namespace lirafon
