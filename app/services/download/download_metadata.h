// The metadata a download task carries: the track it is for, as JSON text.
#pragma once

#include <QString>

#include <optional>
#include <utility>

namespace lirafon::download_metadata {

// {"post_id": …, "track_index": …}, in that order.
QString of(qint64 postId, qint64 trackIndex);
// The pair back; none for text that is not such an object.
std::optional<std::pair<qint64, qint64>> trackOf(const QString& metaData);

} // namespace lirafon::download_metadata
