// Whether the views offer downloads: the configuration's feature "downloads" (on while no
// configuration has loaded yet).
#pragma once

#include "providers/app_config_providers.h"
#include "core/state/state.h"

namespace lirafon {

// The download buttons and the track menu's download entry.
inline const auto downloadButtonVisibleProvider =
    Provider<bool>([](RefHandle ref) { return ref->watch(featureEnabledProvider(QStringLiteral("downloads"))); });

// The track menu's remove-from-device entry and the album's download button, by the same rule.
inline const auto downloadsSupportedProvider =
    Provider<bool>([](RefHandle ref) { return ref->watch(featureEnabledProvider(QStringLiteral("downloads"))); });

} // namespace lirafon
