/*
 * Passes each preference holder and the navigation history's holder to the registration macro by
 * its own identifier; a new holder needs its own line here to be registered by this function.
 */
#include "core_holders.h"

#include "core/config/user_preferences.h"
#include "core/router/nav_history.h"
#include "core/state/holder_registry.h"

namespace lirafon {

void registerCoreHolders()
{
    LIRAFON_REGISTER_HOLDER(latinDigitsProvider);
    LIRAFON_REGISTER_HOLDER(reduceMotionProvider);
    LIRAFON_REGISTER_HOLDER(gregorianDatesProvider);
    LIRAFON_REGISTER_HOLDER(lyricsFirstProvider);
    LIRAFON_REGISTER_HOLDER(textScaleProvider);
    LIRAFON_REGISTER_HOLDER(vizStyleProvider);
    LIRAFON_REGISTER_HOLDER(navHistoryProvider);
}

} // namespace lirafon
