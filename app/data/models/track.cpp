#include "track.h"

namespace lirafon {

LIRAFON_RECORD_FUNCTIONS(Track)

QVariantList Track::artistsForQml() const
{
    QVariantList refs;
    for (const ArtistRef& artist : artists)
        refs.append(QVariant::fromValue(artist));
    return refs;
}

QVariantMap Track::playbackForQml() const
{
    QVariantMap result;
    for (auto it = playback.cbegin(); it != playback.cend(); ++it)
        result.insert(it.key(), it.value());
    return result;
}

} // namespace lirafon
