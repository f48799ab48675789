/*
 * Picks a track's stream by trying qualities in turn and taking the first with an address, and
 * shortens addresses for the log.
 */
#include "source_choice.h"

#include <QUrl>

namespace lirafon {

namespace {

// A missing key and an empty address both give none, so the caller moves on to its next candidate.
std::optional<QString> usableUrl(const QMap<QString, QString>& playback, std::optional<PlaybackQuality> quality)
{
    if (!quality)
        return std::nullopt;
    const QString url = playback.value(qualityKey(*quality));
    return url.isEmpty() ? std::nullopt : std::optional(url);
}

} // namespace

SourceChoice resolveSource(const QMap<QString, QString>& playback, const QualitySettings& settings)
{
    if (playback.isEmpty())
        return {};
    // On mobile data a cellular choice replaces the preferred one entirely. With cellular low,
    // preferred high and a mobile default of middle, a map holding only middle and high gives
    // middle: the preferred quality is not tried second.
    const std::optional<PlaybackQuality> preferred =
        settings.onCellular && settings.cellular ? settings.cellular : settings.preferred;
    if (const auto url = usableUrl(playback, preferred))
        return {preferred, *url};
    const std::optional<PlaybackQuality> fallback = settings.onCellular ? settings.cellularDefault : settings.wifiDefault;
    if (const auto url = usableUrl(playback, fallback))
        return {fallback, *url};
    static constexpr std::array<PlaybackQuality, 4> cheapestFirst = kPlaybackQualities;
    static constexpr std::array<PlaybackQuality, 4> bestFirst = {PlaybackQuality::max, PlaybackQuality::high,
                                                                 PlaybackQuality::middle, PlaybackQuality::low};
    // Reached only when neither the chosen quality nor the network's default has an address.
    for (const PlaybackQuality quality : settings.onCellular ? cheapestFirst : bestFirst) {
        if (const auto url = usableUrl(playback, quality))
            return {quality, *url};
    }
    // The map's first entry, even with an empty address.
    return {qualityFromKey(playback.firstKey()), playback.first()};
}

QString addressForLog(const QString& url)
{
    return QUrl(url).adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo).toString();
}

} // namespace lirafon
