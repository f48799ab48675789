#include "track.h"

namespace lirafon {

LIRAFON_RECORD_FUNCTIONS(Track)

QVariantMap Track::playbackForQml() const
{
    QVariantMap result;
    for (auto it = playback.cbegin(); it != playback.cend(); ++it)
        result.insert(it.key(), it.value());
    return result;
}

} // namespace lirafon
