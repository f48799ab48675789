// Makes the player's holders reachable from QML.
#pragma once

namespace lirafon {

void registerPlayerHolders();

} // namespace lirafon
