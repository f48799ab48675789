// Makes the sign-in, configuration, theme, side-panel and reels-feed holders reachable from QML.
#pragma once

namespace lirafon {

void registerProviderHolders();

} // namespace lirafon
