#include "redirect.h"
#include "core/router/router.h"

#include "providers/auth_controller.h"
#include "providers/app_config_providers.h"
#include "core/state/root_providers.h"

namespace lirafon {

// Built once and never rebuilt: the redirect reads the sign-in state, the configuration and the
// preferences at the moment it runs, and the root view refreshes the router when they change.
const Provider<std::shared_ptr<Router>> routerProvider([](RefHandle ref) {
    return std::make_shared<Router>([ref](const QString& path) {
        const AsyncValue<AppConfig> config = ref->read(appConfigProvider);
        return redirectFor(RedirectState{config.valueOrNull(), ref->read(authProvider), *ref->read(prefsProvider)}, path);
    });
});

} // namespace lirafon
