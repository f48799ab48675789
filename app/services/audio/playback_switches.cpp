/*
 * Passes changed playback preferences on to the audio handler, by setting its fields or calling
 * its volume setter.
 */
#include "playback_switches.h"

#include "orvel_audio_handler.h"


namespace lirafon {

QCoro::Task<> ResumePlaybackController::apply(bool value)
{
    const std::shared_ptr<OrvelAudioHandler> handler = ref()->read(audioHandlerProvider);
    handler->resumePlayback = value;
    // Switching resuming off also drops the saved position, so switching it on again does not
    // bring back an old one; the last track is kept.
    if (!value && handler->memory)
        handler->memory->clear();
    co_return;
}

QCoro::Task<> DuckOnInterruptionController::apply(bool value)
{
    ref()->read(audioHandlerProvider)->duckOnInterruption = value;
    co_return;
}

bool NormalizeVolumeController::build(RefHandle ref)
{
    const bool on = BoolPreference::build(ref);
    // Applies a stored "on" when the preference is built; "off" is handed over only through
    // apply().
    if (on)
        ref->read(audioHandlerProvider)->setNormalizeVolume(true);
    return on;
}

QCoro::Task<> NormalizeVolumeController::apply(bool value)
{
    ref()->read(audioHandlerProvider)->setNormalizeVolume(value);
    co_return;
}

QCoro::Task<> TrackHistoryController::apply(bool value)
{
    ref()->read(audioHandlerProvider)->trackHistory = value;
    co_return;
}

} // namespace lirafon
