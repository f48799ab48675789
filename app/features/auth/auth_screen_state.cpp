/*
 * Gives the sign-in screens the configuration already held and hands a signed-in user to the
 * sign-in state.
 */
#include "auth_screen_state.h"

#include "providers/app_config_providers.h"
#include "providers/auth_controller.h"

#include <QPointer>

namespace lirafon {

std::optional<AppConfig> AuthScreenState::currentConfig() const
{
    // Not having a container or the provider yet counts as no configuration.
    if (!hasContainer() || !container().exists(appConfigProvider))
        return std::nullopt;
    const AsyncValue<AppConfig> config = container().read(appConfigProvider);
    if (const AppConfig* value = config.valueOrNull())
        return *value;
    return std::nullopt;
}

QCoro::Task<> AuthScreenState::signInWith(QCoro::Task<AppUser> signingIn)
{
    // Taken before the wait because the screen may be gone afterwards; from there on only this
    // pointer and the static completeSignIn() are used.
    const QPointer<ProviderContainer> holders(&container());
    const AppUser user = co_await std::move(signingIn);
    if (holders)
        completeSignIn(*holders, user);
}

void AuthScreenState::completeSignIn(ProviderContainer& holders, const AppUser& user)
{
    // The sign-in state marks onboarding as seen; the router's redirect then leaves the sign-in pages.
    holders.read(authProvider.notifier())->setUser(user);
}

} // namespace lirafon
