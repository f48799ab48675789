/*
 * Gives QML the playback qualities as text keys with their labels.
 */
#include "playback_qualities.h"

#include "services/audio/playback_quality.h"

namespace lirafon {

QStringList PlaybackQualities::keys()
{
    QStringList all;
    for (PlaybackQuality quality : kPlaybackQualities)
        all.append(qualityKey(quality));
    return all;
}

QString PlaybackQualities::label(const QString& key)
{
    const std::optional<PlaybackQuality> quality = qualityFromKey(key);
    return quality ? qualityLabel(*quality) : QString();
}

QString PlaybackQualities::shortLabel(const QString& key)
{
    // Takes the label's last word. An unknown key is fine: splitting "" still yields one empty
    // part, so constLast() has an element.
    return label(key).split(u' ').constLast();
}

} // namespace lirafon
