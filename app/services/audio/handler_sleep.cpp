// The sleep timer: a pause after a chosen time, or at the end of the current track.
#include "orvel_audio_handler.h"

#include "core/utils/uncaught_errors.h"

namespace lirafon {

void OrvelAudioHandler::setSleepTimer(std::optional<std::chrono::milliseconds> duration, bool atTrackEnd)
{
    m_sleepTimer.reset();
    m_stopAtTrackEnd = atTrackEnd;
    if (atTrackEnd) {
        m_sleepState.add(SleepTimerState::trackEnd());
        // The track then ends by completing rather than by stepping on to a next source.
        detach(dropPrefetch());
        return;
    }
    if (!duration) {
        m_sleepState.add(SleepTimerState::off());
        return;
    }
    m_sleepState.add(SleepTimerState::timed(m_options.clock->now().addMSecs(duration->count()), *duration));
    m_sleepTimer = m_options.clock->schedule(*duration, false, [this] {
        m_sleepTimer.reset();
        m_sleepState.add(SleepTimerState::off());
        detach(pause());
    });
}

} // namespace lirafon
