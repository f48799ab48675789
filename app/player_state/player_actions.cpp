/*
 * Forwards playback commands from QML to the audio handler. A command fetches the handler afresh
 * through handler(), which looks up the container attached to this object's QML engine; without
 * one it logs a warning and the command does nothing. Arguments are converted to the handler's
 * types on the way. The static audio functions give C++ callers the handler from a container or
 * ref they already hold.
 */
#include "player_actions.h"

#include "player_position.h"

#include "core/state/root_providers.h"
#include "services/audio/orvel_audio_handler.h"

namespace lirafon {

PlayerActions::PlayerActions(QObject* parent)
    : QObject(parent)
{
}

std::shared_ptr<OrvelAudioHandler> PlayerActions::audio(ProviderContainer& container)
{
    return container.read(audioHandlerProvider);
}

std::shared_ptr<OrvelAudioHandler> PlayerActions::audio(const RefHandle& ref)
{
    return ref->read(audioHandlerProvider);
}

std::shared_ptr<OrvelAudioHandler> PlayerActions::handler() const
{
    ProviderContainer* container = attachedContainer(qmlEngine(this));
    if (!container) {
        qWarning("PlayerActions: no ProviderContainer is attached to this QML engine");
        return nullptr;
    }
    return audio(*container);
}

void PlayerActions::play()
{
    if (const auto audio = handler())
        audio->play();
}

void PlayerActions::pause()
{
    if (const auto audio = handler())
        audio->pause();
}

void PlayerActions::skipToNext()
{
    if (const auto audio = handler())
        audio->skipToNext();
}

void PlayerActions::skipToPrevious()
{
    if (const auto audio = handler())
        audio->skipToPrevious();
}

void PlayerActions::seek(double positionMs)
{
    // The fraction is cut off: 1500.7 seeks to 1500 ms.
    if (const auto audio = handler())
        audio->seek(std::chrono::milliseconds(qint64(positionMs)));
}

void PlayerActions::skipToQueueItem(int index)
{
    if (const auto audio = handler())
        audio->skipToQueueItem(index);
}

void PlayerActions::removeQueueItemAt(int index)
{
    if (const auto audio = handler())
        audio->removeQueueItemAt(index);
}

void PlayerActions::removeQueueItems(const QList<int>& indices)
{
    if (const auto audio = handler())
        audio->removeQueueItems(indices);
}

void PlayerActions::setVolume(double volume)
{
    if (const auto audio = handler())
        audio->setVolume(volume);
}

void PlayerActions::setRepeatMode(const QString& mode)
{
    // Any string other than "one" and "all" turns repeating off.
    const RepeatMode repeat = mode == QLatin1String("one")   ? RepeatMode::one
                              : mode == QLatin1String("all") ? RepeatMode::all
                                                             : RepeatMode::none;
    if (const auto audio = handler())
        audio->setRepeatMode(repeat);
}

void PlayerActions::setShuffled(bool shuffled)
{
    if (const auto audio = handler())
        audio->setShuffleMode(shuffled ? ShuffleMode::all : ShuffleMode::none);
}

void PlayerActions::playNext(const QVariant& track)
{
    // Reading a TrackLight from a variant that cannot convert would yield a default-constructed
    // track, so the type is checked first.
    if (!track.canConvert<TrackLight>()) {
        qWarning("PlayerActions.playNext: not a TrackLight");
        return;
    }
    if (const auto audio = handler())
        audio->playNext(track.value<TrackLight>());
}

QString PlayerActions::trackKey(double postId, double trackIndex, const QString& fallback) const
{
    // The doubles are cut to whole numbers: 42.0 and 3.0 give "42:3".
    return cvTrackKey(qint64(postId), qint64(trackIndex), fallback);
}

void PlayerActions::setSleepTimer(double minutes, bool atTrackEnd)
{
    const auto audio = handler();
    if (!audio)
        return;
    std::optional<std::chrono::milliseconds> duration;
    // Parts of a minute count: 0.5 becomes 30000 ms. Zero or less leaves the duration empty, and
    // the handler is still called, since that call is also how a timer is cancelled.
    if (minutes > 0)
        duration = std::chrono::milliseconds(qint64(minutes * 60'000));
    audio->setSleepTimer(duration, atTrackEnd);
}

} // namespace lirafon
