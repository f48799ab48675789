/*
 * Enters the provider of the onboarding slides in the holder registry.
 */
#include "onboarding_holders.h"

#include "features/onboarding/onboarding_data.h"
#include "core/state/holder_registry.h"

namespace lirafon {

void registerOnboardingHolders()
{
    LIRAFON_REGISTER_HOLDER(onboardingDataProvider);
}

} // namespace lirafon
