// Makes every holder that QML reads reachable by its name; safe to call more than once.
#pragma once

namespace lirafon {

void registerAllHolders();

} // namespace lirafon
