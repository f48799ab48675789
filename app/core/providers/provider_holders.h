// Makes the sign-in, configuration, theme and side-panel holders reachable from QML.
#pragma once

namespace lirafon {

void registerProviderHolders();

} // namespace lirafon
