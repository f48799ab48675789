// What the desktop keyboard shortcuts ask of the player: its playing flag and position as last
// reported, and the audio handler's play, pause, seek and volume.
#pragma once

#include "core/state/state.h"

#include <optional>

namespace lirafon {

class ShortcutPlayer {
public:
    struct Position {
        qint64 positionMs = 0;
        std::optional<qint64> durationMs;
    };

    virtual ~ShortcutPlayer() = default;

    // The playing flag of the current playback state; none before the first state arrives.
    virtual std::optional<bool> playing() const = 0;
    // The current position; none before the first position arrives.
    virtual std::optional<Position> position() const = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void seek(qint64 positionMs) = 0;
    // The user volume, 0 to 1.
    virtual double volume() const = 0;
    virtual void setVolume(double volume) = 0;
};

// The player as the shortcuts reach it: the audio handler.
extern const Provider<std::shared_ptr<ShortcutPlayer>> shortcutPlayerProvider;

} // namespace lirafon
