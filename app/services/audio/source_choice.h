// Which stream address of a track plays: the user's quality, then the network's default from the
// configuration, then the best (on mobile data the cheapest) that the track has.
#pragma once

#include "playback_quality.h"

#include <QMap>
#include <QString>

#include <optional>

namespace lirafon {

struct QualitySettings {
    std::optional<PlaybackQuality> preferred; // none: automatic
    std::optional<PlaybackQuality> cellular;  // none: the preferred one
    std::optional<PlaybackQuality> wifiDefault;
    std::optional<PlaybackQuality> cellularDefault;
    bool onCellular = false;
};

struct SourceChoice {
    std::optional<PlaybackQuality> quality; // none when the address is under no known quality
    QString url;                            // "" when the track has none

    friend bool operator==(const SourceChoice&, const SourceChoice&) = default;
};

// From a playback map of quality keys to addresses.
SourceChoice resolveSource(const QMap<QString, QString>& playback, const QualitySettings& settings);

// A stream's address as a diagnostic line may show it: the query of a signed address is a secret,
// and so are a user name and password.
QString addressForLog(const QString& url);

} // namespace lirafon
