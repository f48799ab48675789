/*
 * Toggling the open panel closes it; any other replaces it.
 */
#include "side_panel.h"

namespace lirafon {

SidePanel SidePanelController::toggle(SidePanel panel)
{
    setState(state() == panel ? SidePanel::none : panel);
    return state();
}

} // namespace lirafon
