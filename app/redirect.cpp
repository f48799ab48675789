#include "redirect.h"

#include "core/config/onboarding_seen.h"
#include "core/providers/auth_controller.h"
#include "core/storage/preference_store.h"
#include "features/taste/taste_picker_done.h"

namespace lirafon {

namespace {

// `target`, or none when the navigation already goes there.
std::optional<QString> toOrStay(const char* target, const QString& path)
{
    const QString location = QString::fromLatin1(target);
    return path == location ? std::nullopt : std::optional(location);
}

bool tastePickerOn(const AppConfig* config)
{
    return !config || config->features.value(QStringLiteral("taste_picker"), true);
}

} // namespace

std::optional<QString> redirectFor(const RedirectState& state, const QString& path)
{
    if (state.config && (state.config->maintenance.enabled || state.config->version.updateRequired))
        return toOrStay("/splash", path);
    if (state.auth.status == AuthStatus::Unknown)
        return toOrStay("/splash", path);

    const bool inAuth = path == u"/auth" || path.startsWith(QLatin1String("/auth/"));
    const bool seen = isOnboardingSeen(state.preferences);

    if (state.auth.status == AuthStatus::Authenticated) {
        if (tastePickerOn(state.config) && !taste_picker::isDoneFor(state.preferences, state.auth.userId()))
            return toOrStay("/taste", path);
        if (path == u"/splash" || path == u"/onboarding" || path == u"/taste" || inAuth)
            return QStringLiteral("/home");
        return std::nullopt;
    }
    if (inAuth)
        return std::nullopt;
    if (path == u"/onboarding")
        return seen ? std::optional(QStringLiteral("/auth")) : std::nullopt;
    return seen ? QStringLiteral("/auth") : QStringLiteral("/onboarding");
}

} // namespace lirafon
