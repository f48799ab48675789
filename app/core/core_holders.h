// Makes the holders of the preferences and the navigation history reachable from QML.
#pragma once

namespace lirafon {

void registerCoreHolders();

} // namespace lirafon
