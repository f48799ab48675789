/*
 * Enters the holders of playback, queue, lyrics, colours, history and sleep timer in the holder
 * registry.
 */
#include "player_holders.h"

#include "player_providers.h"

#include "core/state/holder_registry.h"

namespace lirafon {

// As in registerProviderHolders(), every holder needs a line of its own; one declared in
// player_providers.h but not listed here is not registered by this call.
void registerPlayerHolders()
{
    LIRAFON_REGISTER_HOLDER(playbackStateProvider);
    LIRAFON_REGISTER_HOLDER(isPlayingProvider);
    LIRAFON_REGISTER_HOLDER(playerQueueProvider);
    LIRAFON_REGISTER_HOLDER(nowPlayingProvider);
    LIRAFON_REGISTER_HOLDER(playingKeyProvider);
    LIRAFON_REGISTER_HOLDER(currentLyricProvider);
    LIRAFON_REGISTER_HOLDER(coverColorsProvider);
    LIRAFON_REGISTER_HOLDER(nowPlayingColorsProvider);
    LIRAFON_REGISTER_HOLDER(playerPositionProvider);
    LIRAFON_REGISTER_HOLDER(playHistoryProvider);
    LIRAFON_REGISTER_HOLDER(sleepTimerProvider);
    LIRAFON_REGISTER_HOLDER(sleepRemainingProvider);
    LIRAFON_REGISTER_HOLDER(playbackErrorProvider);
    LIRAFON_REGISTER_HOLDER(playbackPreparingProvider);
    LIRAFON_REGISTER_HOLDER(playbackFailureProvider);
}

} // namespace lirafon
