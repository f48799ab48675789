/*
 * Hands the progress, watcher, track list, search and filtered list holders to the registry; the
 * scanner's own holder is not registered.
 */
#include "device_music_registration.h"

#include "device_music_holders.h"

#include "core/state/holder_registry.h"

namespace lirafon {

void registerDeviceMusicHolders()
{
    LIRAFON_REGISTER_HOLDER(scanProgressProvider);
    LIRAFON_REGISTER_HOLDER(folderWatcherProvider);
    LIRAFON_REGISTER_HOLDER(deviceTracksProvider);
    LIRAFON_REGISTER_HOLDER(deviceSearchProvider);
    LIRAFON_REGISTER_HOLDER(filteredDeviceTracksProvider);
}

} // namespace lirafon
