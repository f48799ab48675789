// Makes the catalog's and the library's holders reachable from QML.
#pragma once

namespace lirafon {

void registerCatalogHolders();

} // namespace lirafon
