// Makes the holders of the services reachable from QML.
#pragma once

namespace lirafon {

void registerServiceHolders();

} // namespace lirafon
