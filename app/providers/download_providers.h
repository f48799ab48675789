// Whether the views offer downloads. Download controls need the download service, which the
// composition root gives only once downloads exist; without it they are not shown, whatever the
// configuration says.
#pragma once

#include "providers/app_config_providers.h"
#include "core/state/root_providers.h"
#include "core/state/state.h"

namespace lirafon {

// Whether the composition root gave this container the download service.
inline const auto downloadServiceAvailableProvider = Provider<bool>([](RefHandle ref) {
    try {
        return ref->read(downloadServiceProvider) != nullptr;
    } catch (const UnimplementedError&) {
        return false;
    }
});

// The download buttons and the track menu's download entry: the configuration's feature "downloads".
inline const auto downloadButtonVisibleProvider = Provider<bool>([](RefHandle ref) {
    return ref->watch(downloadServiceAvailableProvider) && ref->watch(featureEnabledProvider(QStringLiteral("downloads")));
});

// The track menu's remove-from-device entry and the album's download button, by the same rule.
inline const auto downloadsSupportedProvider =
    Provider<bool>([](RefHandle ref) { return ref->watch(downloadButtonVisibleProvider); });

} // namespace lirafon
