// The list a holder has, or none while it loads or after it failed: the downloads screens show a
// list that is not there yet as an empty one.
#pragma once

#include "core/state/async_value.h"

#include <QList>

namespace lirafon {

template<class T>
QList<T> loadedList(const AsyncValue<QList<T>>& value)
{
    const QList<T>* list = value.valueOrNull();
    return list ? *list : QList<T>();
}

} // namespace lirafon
