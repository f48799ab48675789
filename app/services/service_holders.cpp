/*
 * Registers the crash report, playback switch and track history holders in one call; a holder left
 * out of this list is not registered here.
 */
#include "service_holders.h"

#include "services/analytics/crash_reports_provider.h"
#include "services/audio/playback_switches.h"
#include "core/state/holder_registry.h"

namespace lirafon {

void registerServiceHolders()
{
    LIRAFON_REGISTER_HOLDER(crashReportsProvider);
    LIRAFON_REGISTER_HOLDER(resumePlaybackProvider);
    LIRAFON_REGISTER_HOLDER(duckOnInterruptionProvider);
    LIRAFON_REGISTER_HOLDER(normalizeVolumeProvider);
    LIRAFON_REGISTER_HOLDER(trackHistoryEnabledProvider);
}

} // namespace lirafon
