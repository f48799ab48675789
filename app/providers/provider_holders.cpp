/*
 * Registers holders with the holder registry, one macro call for each. Besides those the header
 * names, the list takes in the download switches, the tickets and their subjects, the devices, and
 * the notifications with their unread count. Plain holders and families are registered alike:
 * featureEnabledProvider is keyed by a feature's name and reelsFeedProvider by a filter. The
 * catalog, library and comment holders are not in this list.
 */
#include "provider_holders.h"

#include "providers/app_config_providers.h"
#include "providers/auth_controller.h"
#include "providers/download_providers.h"
#include "providers/notifications_controller.h"
#include "providers/reels_feed_controller.h"
#include "providers/side_panel.h"
#include "providers/support_providers.h"
#include "providers/theme_providers.h"
#include "core/state/holder_registry.h"

namespace lirafon {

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
