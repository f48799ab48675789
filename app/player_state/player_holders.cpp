/*
 * Registers the player's holders for QML in a single function, covering both the streams and
 * values that follow the audio handler and the controllers that keep the user's settings. The
 * providers themselves are defined elsewhere; this code only passes each one to the registration
 * macro.
 */
#include "player_holders.h"

#include "playback_preferences.h"
#include "player_providers.h"

#include "core/state/holder_registry.h"

namespace lirafon {

void registerPlayerHolders()
{
    LIRAFON_REGISTER_HOLDER(playbackStateProvider);
    LIRAFON_REGISTER_HOLDER(isPlayingProvider);
    LIRAFON_REGISTER_HOLDER(playerQueueProvider);
    LIRAFON_REGISTER_HOLDER(nowPlayingProvider);
    LIRAFON_REGISTER_HOLDER(playingKeyProvider);
    LIRAFON_REGISTER_HOLDER(currentLyricProvider);
    LIRAFON_REGISTER_HOLDER(coverColorsProvider);
    // Takes no argument, unlike the coverColorsProvider family above, which is keyed by a cover
    // string.
    LIRAFON_REGISTER_HOLDER(nowPlayingColorsProvider);
    LIRAFON_REGISTER_HOLDER(playerPositionProvider);
    LIRAFON_REGISTER_HOLDER(playHistoryProvider);
    LIRAFON_REGISTER_HOLDER(sleepTimerProvider);
    LIRAFON_REGISTER_HOLDER(sleepRemainingProvider);
    LIRAFON_REGISTER_HOLDER(playbackErrorProvider);
    LIRAFON_REGISTER_HOLDER(playbackPreparingProvider);
    LIRAFON_REGISTER_HOLDER(playbackFailureProvider);
    LIRAFON_REGISTER_HOLDER(sleepTimerProvider);
    LIRAFON_REGISTER_HOLDER(activeQualityProvider);
    LIRAFON_REGISTER_HOLDER(userVolumeProvider);
    // From here on come the holders declared with the playback preferences.
    LIRAFON_REGISTER_HOLDER(qualityProvider);
    LIRAFON_REGISTER_HOLDER(cellularQualityProvider);
    LIRAFON_REGISTER_HOLDER(speedProvider);
    LIRAFON_REGISTER_HOLDER(crossfadeProvider);
    LIRAFON_REGISTER_HOLDER(audioEffectsProvider);
    LIRAFON_REGISTER_HOLDER(platformEffectsProvider);
    LIRAFON_REGISTER_HOLDER(equalizerParametersProvider);
    // A family as well: its argument is the index of the band.
    LIRAFON_REGISTER_HOLDER(equalizerBandGainProvider);
}

} // namespace lirafon
