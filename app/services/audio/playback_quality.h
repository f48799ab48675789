// The quality ladder of streams and downloads, lowest first. The key is the quality's name in a
// track's playback map, in the preferences, in downloads and in the configuration's defaults.
#pragma once

#include <QString>

#include <array>
#include <optional>

namespace lirafon {

enum class PlaybackQuality { low, middle, high, max };

inline constexpr std::array<PlaybackQuality, 4> kPlaybackQualities = {
    PlaybackQuality::low, PlaybackQuality::middle, PlaybackQuality::high, PlaybackQuality::max};

QString qualityKey(PlaybackQuality quality);
// What the quality views show.
QString qualityLabel(PlaybackQuality quality);
// The quality whose key is the text exactly; none for any other text.
std::optional<PlaybackQuality> qualityFromKey(const QString& key);
// What QML sees of a quality: its key.
inline QString qmlValueOf(PlaybackQuality quality)
{
    return qualityKey(quality);
}

} // namespace lirafon
