/*
 * Tests needsLogin first, since the snackbar works without a container, while the gate is handed
 * to one and carries the refusal's code and message.
 */
#include "library_refusal.h"

#include "core/network/api_exception.h"
#include "widgets/player/play_actions.h"
#include "widgets/snack_bar.h"

namespace lirafon {

void tellLibraryRefusal(ProviderContainer* holders, const ApiException& refusal)
{
    if (!refusal.needsLogin()) {
        CvSnackBar::instance().show(refusal.message());
        return;
    }
    if (!holders)
        return;
    Gate gate;
    gate.reason = refusal.code();
    gate.action = QStringLiteral("login");
    gate.message = refusal.message();
    PlayActions::handleGate(*holders, gate);
}

} // namespace lirafon
