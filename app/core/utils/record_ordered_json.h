// A record's JSON form with its keys in the order of its field table, for a request body whose key
// order the service expects (the record's own toJson() gives a QJsonObject, which sorts them).
#pragma once

#include "core/utils/ordered_json.h"
#include "core/utils/record_fields.h"

#include <QStringList>

namespace lirafon {

namespace detail {

// Collects the keys of a field table, in order.
struct FieldKeys {
    QStringList keys;

    template<class Member, class... Codec>
    void operator()(const char* key, Member, Codec...)
    {
        keys.append(QLatin1String(key));
    }
};

} // namespace detail

template<TabledRecord R>
OrderedJsonObject recordToOrderedJson(const R& record)
{
    const QJsonObject json = recordToJson(record);
    detail::FieldKeys table;
    R::fields(table);
    OrderedJsonObject ordered;
    for (const QString& key : std::as_const(table.keys)) {
        if (json.contains(key))
            ordered.insert(key, json.value(key));
    }
    return ordered;
}

} // namespace lirafon
