// Makes the onboarding holders reachable from QML.
#pragma once

namespace lirafon {

void registerOnboardingHolders();

} // namespace lirafon
