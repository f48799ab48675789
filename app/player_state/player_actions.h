// How views act on playback: C++ reads the audio handler once through PlayerActions::audio; QML
// calls the handler's operations through the PlayerActions singleton, which reaches the handler of
// the container attached to its engine.
#pragma once

#include "core/state/state.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QVariant>

#include <memory>

namespace lirafon {

class OrvelAudioHandler;

class PlayerActions : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit PlayerActions(QObject* parent = nullptr);

    // The handler, read without following it, for event handlers.
    static std::shared_ptr<OrvelAudioHandler> audio(ProviderContainer& container);
    static std::shared_ptr<OrvelAudioHandler> audio(const RefHandle& ref);

    Q_INVOKABLE void play();
    Q_INVOKABLE void pause();
    Q_INVOKABLE void skipToNext();
    Q_INVOKABLE void skipToPrevious();
    Q_INVOKABLE void seek(double positionMs);
    // The queue operations of the queue views; the handler ignores indices out of range.
    Q_INVOKABLE void skipToQueueItem(int index);
    Q_INVOKABLE void removeQueueItemAt(int index);
    Q_INVOKABLE void removeQueueItems(const QList<int>& indices);
    // Pauses after that many minutes, or at the end of the track; neither (0 minutes, false)
    // cancels the sleep timer.
    Q_INVOKABLE void setSleepTimer(double minutes, bool atTrackEnd = false);
    // The user's level, 0 to 1, without fades and ducking (userVolumeProvider tells it).
    Q_INVOKABLE void setVolume(double volume);
    // "none", "one" or "all", as PlaybackState.repeatMode tells it.
    Q_INVOKABLE void setRepeatMode(const QString& mode);
    Q_INVOKABLE void setShuffled(bool shuffled);
    // Puts a track (a TrackLight) right after the current one.
    Q_INVOKABLE void playNext(const QVariant& track);
    // The key of a track as playingKeyProvider tells the playing one.
    Q_INVOKABLE QString trackKey(double postId, double trackIndex, const QString& fallback = {}) const;

private:
    std::shared_ptr<OrvelAudioHandler> handler() const;
};

} // namespace lirafon
