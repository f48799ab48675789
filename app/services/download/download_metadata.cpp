#include "download_metadata.h"

#include "core/utils/ordered_json.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace lirafon::download_metadata {

QString of(qint64 postId, qint64 trackIndex)
{
    return QString::fromUtf8(
        OrderedJsonObject{{QStringLiteral("post_id"), postId}, {QStringLiteral("track_index"), trackIndex}}.toJson());
}

std::optional<std::pair<qint64, qint64>> trackOf(const QString& metaData)
{
    if (metaData.isEmpty())
        return std::nullopt;
    const QJsonObject object = QJsonDocument::fromJson(metaData.toUtf8()).object();
    const QJsonValue postId = object.value(QStringLiteral("post_id"));
    const QJsonValue trackIndex = object.value(QStringLiteral("track_index"));
    if (!postId.isDouble() || !trackIndex.isDouble())
        return std::nullopt;
    return std::pair(qint64(std::trunc(postId.toDouble())), qint64(std::trunc(trackIndex.toDouble())));
}

} // namespace lirafon::download_metadata
