/*
 * Lists the general holders, from sign-in to notifications, that are entered in the holder
 * registry by a single call.
 */
#include "provider_holders.h"

#include "core/providers/app_config_providers.h"
#include "core/providers/auth_controller.h"
#include "core/providers/download_providers.h"
#include "core/providers/notifications_controller.h"
#include "core/providers/reels_feed_controller.h"
#include "core/providers/side_panel.h"
#include "core/providers/support_providers.h"
#include "core/providers/theme_providers.h"
#include "core/state/holder_registry.h"

namespace lirafon {

// Each holder is named by its own identifier, so the header that declares it has to be included
// above. A holder added to one of those headers is not picked up by itself: it needs its own line
// here. The player's holders are registered separately, by registerPlayerHolders().
void registerProviderHolders()
{
    LIRAFON_REGISTER_HOLDER(authProvider);
    LIRAFON_REGISTER_HOLDER(appConfigProvider);
    LIRAFON_REGISTER_HOLDER(cachedAppConfigProvider);
    LIRAFON_REGISTER_HOLDER(offlineModeProvider);
    LIRAFON_REGISTER_HOLDER(featureEnabledProvider);
    LIRAFON_REGISTER_HOLDER(downloadButtonVisibleProvider);
    LIRAFON_REGISTER_HOLDER(downloadsSupportedProvider);
    LIRAFON_REGISTER_HOLDER(palettesProvider);
    LIRAFON_REGISTER_HOLDER(themeModeProvider);
    LIRAFON_REGISTER_HOLDER(sidePanelProvider);
    LIRAFON_REGISTER_HOLDER(reelsFeedProvider);
    LIRAFON_REGISTER_HOLDER(ticketsProvider);
    LIRAFON_REGISTER_HOLDER(ticketProvider);
    LIRAFON_REGISTER_HOLDER(ticketSubjectsProvider);
    LIRAFON_REGISTER_HOLDER(devicesProvider);
    LIRAFON_REGISTER_HOLDER(notificationsProvider);
    LIRAFON_REGISTER_HOLDER(unreadNotificationsProvider);
}

} // namespace lirafon
