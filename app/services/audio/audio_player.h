// The audio player the handler drives: a playlist of at most a few sources that it plays one after
// the other without a gap, with play, pause, seek, volume and speed. Its state comes back as
// signals on the thread that made it.
#pragma once

#include "audio_source.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <chrono>
#include <optional>
#include <stdexcept>

namespace lirafon {

using Milliseconds = std::chrono::milliseconds;

// A source that could not be loaded: refused before it reached the back-end, or failed there.
class AudioLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class AudioPlayer : public QObject {
    Q_OBJECT

public:
    enum class Processing { idle, loading, buffering, ready, completed };
    Q_ENUM(Processing)

    // Replaces the playlist by this one source, starting at `start`, and completes once it has
    // loaded. Throws AudioLoadError when it fails to load; completes with false when a later
    // replacement took its place first.
    virtual QCoro::Task<bool> setSource(AudioSource source, std::optional<Milliseconds> start) = 0;
    // Adds a source after the current one; completes once the back-end has taken it. Throws
    // AudioLoadError for a source it refuses.
    virtual QCoro::Task<> append(AudioSource source) = 0;
    // Removes every source but the one that plays, and completes once they are gone. At the
    // step from one source to the next, that may be the newer one.
    virtual QCoro::Task<> dropOthers() = 0;
    // Moves on to the next source.
    virtual void next() = 0;

    // Plays; after the end of the playlist, plays the last source again from its start.
    virtual void play() = 0;
    virtual void pause() = 0;
    // Pauses and empties the playlist.
    virtual void stop() = 0;
    virtual void seek(Milliseconds position) = 0;
    // 0 to 1, heard as a linear factor of the amplitude.
    virtual void setVolume(double volume) = 0;
    virtual void setSpeed(double speed) = 0;

    virtual bool playing() const = 0;
    virtual Processing processing() const = 0;
    virtual Milliseconds position() const = 0;
    virtual Milliseconds bufferedPosition() const = 0;
    virtual std::optional<Milliseconds> duration() const = 0;
    virtual double volume() const = 0;
    virtual double speed() const = 0;
    // How many sources the playlist holds, and the index of the one that plays (-1 for none).
    virtual int sourceCount() const = 0;
    virtual int currentIndex() const = 0;

signals:
    // The playing flag or the processing state changed.
    void stateChanged();
    // A source after the first became the current one.
    void advanced();
    void durationChanged();
    // The position moved: every 200 ms while playing, and after a seek.
    void positionChanged();
    // Anything the published playback state shows changed.
    void playbackEvent();
    // Playback jumped to a position (a seek, not the course of playing).
    void seeked();

protected:
    using QObject::QObject;
};

// What a player tells at one moment; before there is a player, all is idle.
struct PlayerReading {
    bool playing = false;
    AudioPlayer::Processing processing = AudioPlayer::Processing::idle;
    Milliseconds position{0};
    Milliseconds bufferedPosition{0};
    std::optional<Milliseconds> duration;

    static PlayerReading of(const AudioPlayer* player)
    {
        if (!player)
            return {};
        return {player->playing(), player->processing(), player->position(), player->bufferedPosition(), player->duration()};
    }
};

} // namespace lirafon
