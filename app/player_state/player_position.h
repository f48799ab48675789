// Where the audio player is in the current item, and the key by which every list marks the track
// that is playing.
#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

#include <chrono>
#include <optional>

namespace lirafon {

struct PlayerPosition {
    Q_GADGET
    QML_VALUE_TYPE(playerPosition)
    Q_PROPERTY(double positionMs READ positionMs)
    // Milliseconds, or null while the duration is unknown.
    Q_PROPERTY(QVariant durationMs READ durationMs)
    Q_PROPERTY(double progress READ progress)

public:
    std::chrono::milliseconds position{0};
    std::optional<std::chrono::milliseconds> duration;

    // position / duration in whole milliseconds, within 0..1; 0 while the duration is unknown or
    // zero.
    double progress() const;

    double positionMs() const { return double(position.count()); }
    QVariant durationMs() const { return duration ? QVariant(double(duration->count())) : QVariant(); }

    friend bool operator==(const PlayerPosition&, const PlayerPosition&) = default;
};

// "<post id>:<track index>" for a track of the catalog (post id 1 or more), else `fallback` (the
// track's deep link, for a file of the computer).
QString cvTrackKey(qint64 postId, qint64 trackIndex, const QString& fallback = {});

} // namespace lirafon
