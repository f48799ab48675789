/*
 * Decides where a navigation must go instead, as a chain of checks in which the first match wins.
 * A blocking configuration comes first, then a sign-in state not yet known, then the signed-in
 * user; whoever is left is treated as a guest.
 */
#include "redirect.h"

#include "core/config/onboarding_seen.h"
#include "providers/auth_controller.h"
#include "core/router/locations.h"
#include "core/storage/preference_store.h"
#include "providers/taste_picker_done.h"

namespace lirafon {

namespace {

// `target`, or none when the navigation already goes there.
std::optional<QString> toOrStay(const QString& location, const QString& path)
{
    return path == location ? std::nullopt : std::optional(location);
}

bool tastePickerOn(const AppConfig* config)
{
    // The picker is on unless a configuration turns it off: no configuration, or one without the
    // flag, counts as on.
    return !config || config->features.value(QStringLiteral("taste_picker"), true);
}

} // namespace

std::optional<QString> redirectFor(const RedirectState& state, const QString& path)
{
    if (state.config && (state.config->maintenance.enabled || state.config->version.updateRequired))
        return toOrStay(Locations::splash(), path);
    if (state.auth.status == AuthStatus::Unknown)
        return toOrStay(Locations::splash(), path);

    const QString auth = Locations::auth();
    // The added slash admits pages below the sign-in page but not a path that merely begins with
    // the same text.
    const bool inAuth = path == auth || path.startsWith(auth + u'/');
    const bool seen = isOnboardingSeen(state.preferences);

    if (state.auth.status == AuthStatus::Authenticated) {
        // This check precedes the one that sends the taste page home, so the user stays there
        // until the mark is set.
        if (tastePickerOn(state.config) && !taste_picker::isDoneFor(state.preferences, state.auth.userId()))
            return toOrStay(Locations::taste(), path);
        if (path == Locations::splash() || path == Locations::onboarding() || path == Locations::taste() || inAuth)
            return Locations::home();
        return std::nullopt;
    }
    if (inAuth)
        return std::nullopt;
    if (path == Locations::onboarding())
        return seen ? std::optional(auth) : std::nullopt;
    return seen ? auth : Locations::onboarding();
}

} // namespace lirafon
