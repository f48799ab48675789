/*
 * Chooses the forward button's label and ends onboarding; the move to sign-in comes only after the
 * seen mark is written.
 */
#include "onboarding_screen_state.h"

#include "core/config/onboarding_seen.h"
#include "core/router/locations.h"
#include "core/router/router.h"
#include "core/state/root_providers.h"
#include "core/storage/preference_store.h"
#include "core/utils/log.h"

namespace lirafon {

QString onboardingButtonLabel(int pageIndex, int pageCount)
{
    // Pages count from 0: of 3 pages, index 2 gives 2 + 1 == 3 and so the start label.
    return QString::fromUtf8(pageIndex + 1 == pageCount ? onboarding_texts::kStart : onboarding_texts::kNext);
}

void OnboardingScreenState::finish()
{
    if (!hasContainer())
        return;
    try {
        markOnboardingSeen(*container().read(prefsProvider));
    } catch (const PreferenceWriteError& error) {
        debugLog("[onboarding] ", QStringLiteral("the seen mark was not stored: %1").arg(QString::fromUtf8(error.what())));
        return;
    }
    container().read(routerProvider)->go(Locations::auth());
}

} // namespace lirafon
