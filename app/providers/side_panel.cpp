/*
 * Starts from the lyrics-first preference, which is watched, so a change of it runs build again
 * and replaces the user's choice.
 */
#include "side_panel.h"

#include "core/config/user_preferences.h"

namespace lirafon {

SidePanel SidePanelController::build(RefHandle ref)
{
    return ref->watch(lyricsFirstProvider) ? SidePanel::lyric : SidePanel::none;
}

SidePanel SidePanelController::toggle(SidePanel panel)
{
    setState(state() == panel ? SidePanel::none : panel);
    return state();
}

} // namespace lirafon
