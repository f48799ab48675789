/*
 * Builds the record from a reply after checking that "track" holds an object; a missing or null
 * one throws.
 */
#include "playable_track.h"

namespace lirafon {

LIRAFON_RECORD_FUNCTIONS(PlayableTrack)

PlayableTrack PlayableTrack::read(const QJsonObject& json)
{
    if (!json.value(QLatin1String("track")).isObject())
        throw JsonTypeError(QStringLiteral("track"), QStringLiteral("an object"));
    return fromJson(json);
}

} // namespace lirafon
