/*
 * Turns the quality ladder into keys and labels for QML, with both lists in the order of
 * kPlaybackQualities.
 */
#include "playback_qualities.h"

#include "services/audio/playback_quality.h"

namespace lirafon {

QStringList PlaybackQualities::all()
{
    QStringList keys;
    for (PlaybackQuality quality : kPlaybackQualities)
        keys.append(qualityKey(quality));
    return keys;
}

QStringList PlaybackQualities::offered(const QStringList& available)
{
    QStringList keys;
    // Walking the ladder instead of `available` fixes the order and drops duplicates.
    for (PlaybackQuality quality : kPlaybackQualities) {
        if (available.contains(qualityKey(quality)))
            keys.append(qualityKey(quality));
    }
    return keys;
}

QString PlaybackQualities::label(const QString& key)
{
    const std::optional<PlaybackQuality> quality = qualityFromKey(key);
    return quality ? qualityLabel(*quality) : QString();
}

QString PlaybackQualities::shortLabel(const QString& key)
{
    // An empty label still splits into one empty part, so constLast has an element to return.
    return label(key).split(u' ').constLast();
}

} // namespace lirafon
