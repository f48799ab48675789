// Makes the holders of the shared components reachable from QML.
#pragma once

namespace lirafon {

void registerWidgetHolders();

} // namespace lirafon
