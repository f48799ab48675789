/*
 * A single call runs the registration macro on searchFocusProvider, the one holder here.
 */
#include "widget_holders.h"

#include "widgets/desktop/search_focus_registry.h"
#include "core/state/holder_registry.h"

namespace lirafon {

void registerWidgetHolders()
{
    LIRAFON_REGISTER_HOLDER(searchFocusProvider);
}

} // namespace lirafon
