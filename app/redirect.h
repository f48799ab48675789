// The one redirect rule of the router: nobody passes the splash page while the service is in
// maintenance, demands an update, or the sign-in state is still being restored; a guest sees only
// onboarding and the sign-in pages; a signed-in user goes once through the taste picker and never
// back to sign-in or onboarding.
#pragma once

#include "providers/auth_state.h"
#include "data/models/app_config.h"

#include <QString>

#include <optional>

namespace lirafon {

class PreferenceStore;

// What the rule reads at the moment it runs.
struct RedirectState {
    const AppConfig* config = nullptr;   // the current configuration, or none
    AuthState auth;
    const PreferenceStore& preferences;
};

// The location to go to instead of `path` (a matched path without its query), or none to stay.
std::optional<QString> redirectFor(const RedirectState& state, const QString& path);

} // namespace lirafon
