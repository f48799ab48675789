// Typed views over items kept as raw JSON objects (a home section's, an explore group's): each
// call reads every item anew with the record's reader.
#pragma once

#include "core/utils/json_reader.h"

#include <QJsonObject>
#include <QList>
#include <QString>

namespace lirafon {

// Every item read as R, in order; an item R cannot read fails the whole view with its type error,
// under "items[i]".
template<class R>
QList<R> readItems(const QList<QJsonObject>& items)
{
    QList<R> result;
    result.reserve(items.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        try {
            result.append(R::fromJson(items.at(i)));
        } catch (const JsonTypeError& error) {
            throw error.within(QStringLiteral("items[%1]").arg(i));
        }
    }
    return result;
}

} // namespace lirafon
