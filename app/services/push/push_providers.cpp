/*
 * Wires the push objects together and ties the poller to the sign-in state. The life cycle listens
 * to the signed-in flag: true starts the poller if the feature is on, false stops it.
 */
#include "push_providers.h"

#include "providers/app_config_providers.h"
#include "providers/auth_controller.h"
#include "providers/support_providers.h"
#include "core/state/root_providers.h"
#include "core/utils/uncaught_errors.h"

#include <optional>

namespace lirafon {

const Provider<std::shared_ptr<PushService>> pushServiceProvider([](RefHandle ref) {
    auto push = std::make_shared<PushService>();
    ref->onDispose([push] { push->dispose(); });
    return push;
});

const Provider<std::shared_ptr<NotificationPoller>> notificationPollerProvider([](RefHandle ref) {
    auto poller = std::make_shared<NotificationPoller>(ref->watch(supportRepositoryProvider), ref->watch(pushServiceProvider),
                                                       ref->watch(prefsProvider));
    ref->onDispose([poller] { poller->stop(); });
    return poller;
});

const Provider<std::monostate> pushLifecycleProvider([](RefHandle ref) {
    const auto poller = ref->watch(notificationPollerProvider);
    ref->watch(pushServiceProvider);
    // Held weakly so that the listener doesn't keep the Ref alive; once it is gone, a sign-in
    // starts nothing.
    const std::weak_ptr<Ref> build = ref;
    auto wasSignedIn = std::make_shared<std::optional<bool>>();
    ref->listen(
        authProvider.select(&AuthState::isSignedIn),
        [poller, build, wasSignedIn](bool signedIn) {
            // Stores the new state and yields the previous one, empty on the first call. Calls
            // with false, true, false give empty, false, true, so only the last one resets the
            // poller.
            const std::optional<bool> before = std::exchange(*wasSignedIn, signedIn);
            if (signedIn) {
                const auto ref = build.lock();
                if (ref && ref->read(featureEnabledProvider(QStringLiteral("notifications"))))
                    poller->start();
                return;
            }
            poller->stop();
            // Only a sign-out forgets: a start without a user has nothing to forget.
            if (before == true)
                detach(poller->reset());
        },
        true);
    return std::monostate();
});

} // namespace lirafon
