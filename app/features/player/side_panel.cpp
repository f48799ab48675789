/*
 * Switches the side panel; choosing the open one again closes it.
 */
#include "side_panel.h"

namespace lirafon {

LIRAFON_REGISTER_HOLDER(sidePanelProvider);

SidePanel SidePanelController::toggle(SidePanel panel)
{
    setState(state() == panel ? SidePanel::none : panel);
    return state();
}

} // namespace lirafon
