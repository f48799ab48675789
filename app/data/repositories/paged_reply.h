// Reading one page of a paged list from a reply of the service.
#pragma once

#include "data/models/paged.h"

#include "core/network/api_response.h"
#include "core/utils/json_reader.h"

#include <QJsonObject>

namespace lirafon {

// A page of records: data.items, each an object read as R, with meta's counters (1, 1, 0 when
// missing).
template<class R>
Paged<R> pagedFrom(const ApiResponse& reply)
{
    const JsonReader meta(reply.meta.value_or(QJsonObject()));
    Paged<R> page;
    page.items = JsonReader(reply.asMap()).records<R>("items");
    if (meta.has("page"))
        page.page = meta.integer("page");
    if (meta.has("total_pages"))
        page.totalPages = meta.integer("total_pages");
    page.total = meta.integer("total");
    return page;
}

} // namespace lirafon
