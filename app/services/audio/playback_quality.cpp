/*
 * Maps each quality to its stored key and its display label, and finds a quality again from its
 * key. The reverse lookup compares against the same key function, so the two directions cannot
 * drift apart.
 */
#include "playback_quality.h"

namespace lirafon {

QString qualityKey(PlaybackQuality quality)
{
    switch (quality) {
    case PlaybackQuality::low: return QStringLiteral("low");
    case PlaybackQuality::middle: return QStringLiteral("middle");
    case PlaybackQuality::high: return QStringLiteral("high");
    case PlaybackQuality::max: return QStringLiteral("max");
    }
    // Reached only by a value outside the enumerators; without a default label, compilers can warn
    // about an unhandled one.
    return {};
}

QString qualityLabel(PlaybackQuality quality)
{
    switch (quality) {
    case PlaybackQuality::low: return QStringLiteral("MP3 128");
    case PlaybackQuality::middle: return QStringLiteral("MP3 320");
    case PlaybackQuality::high: return QStringLiteral("FLAC 16");
    case PlaybackQuality::max: return QStringLiteral("FLAC 24");
    }
    return {};
}

std::optional<PlaybackQuality> qualityFromKey(const QString& key)
{
    // Only qualities listed in the array can be found, and the comparison is case-sensitive.
    for (const PlaybackQuality quality : kPlaybackQualities) {
        if (qualityKey(quality) == key)
            return quality;
    }
    return std::nullopt;
}

} // namespace lirafon
