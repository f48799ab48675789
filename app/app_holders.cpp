/*
 * Runs the registration functions of the app's parts, then registers the router's holder itself,
 * all under one once flag, so that repeated calls do the work a single time.
 */
#include "app_holders.h"

#include "core/core_holders.h"
#include "providers/catalog_holders.h"
#include "providers/provider_holders.h"
#include "player_state/player_holders.h"
#include "core/router/router.h"
#include "core/state/holder_registry.h"
#include "features/onboarding/onboarding_holders.h"
#include "features/support/faq_item.h"
#include "services/download/download_registration.h"
#include "services/service_holders.h"
#include "widgets/widget_holders.h"

#include <mutex>

namespace lirafon {

void registerAllHolders()
{
    // A caller on another thread waits here until the first has finished. If a registration
    // throws, the flag stays unset and the next call starts the list again from the top.
    static std::once_flag registered;
    std::call_once(registered, [] {
        registerCoreHolders();
        registerProviderHolders();
        registerCatalogHolders();
        registerServiceHolders();
        registerDownloadHolders();
        registerPlayerHolders();
        registerWidgetHolders();
        registerOnboardingHolders();
        registerSupportHolders();
        LIRAFON_REGISTER_HOLDER(routerProvider);
    });
}

} // namespace lirafon
