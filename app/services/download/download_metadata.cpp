/*
 * Writes a track's two numbers as compact identifying JSON and reads them back, so that a task's
 * metadata alone leads to its row's key. Reading is strict: both fields must be numbers, or no
 * pair comes back.
 */
#include "download_metadata.h"

#include "core/utils/ordered_json.h"
#include "core/utils/whole_number.h"

#include <QJsonDocument>
#include <QJsonObject>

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
    // Text that does not parse, or is no object, gives an empty object here, so the number check
    // below turns it away.
    const QJsonObject object = QJsonDocument::fromJson(metaData.toUtf8()).object();
    const QJsonValue postId = object.value(QStringLiteral("post_id"));
    const QJsonValue trackIndex = object.value(QStringLiteral("track_index"));
    if (!postId.isDouble() || !trackIndex.isDouble())
        return std::nullopt;
    const std::optional<qint64> post = integerPart(postId.toDouble());
    const std::optional<qint64> index = integerPart(trackIndex.toDouble());
    if (!post || !index)
        return std::nullopt;
    return std::pair(*post, *index);
}

} // namespace lirafon::download_metadata
